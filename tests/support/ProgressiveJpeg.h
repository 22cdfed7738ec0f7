#pragma once
// A grey progressive JPEG of any size with any number of scans, made byte for byte: the first scan
// holds the DC coefficients, every further one the AC coefficients of all blocks as one run of
// empty blocks (a few bytes, whatever the picture's size). That is how a file of a megabyte or two
// makes a decoder pass over every block of a picture 8192 x 4096 tens of thousands of times.

#include <QByteArray>
#include <QSize>

QByteArray progressiveJpeg(QSize size, int scans);
