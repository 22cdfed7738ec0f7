#pragma once
// A GIF of one colour and any size, made byte for byte (Qt writes no GIFs): its LZW codes grow to
// runs of thousands of pixels, so that a picture of 8192 x 4096 takes some 30 KB on disk.

#include <QByteArray>
#include <QColor>
#include <QSize>

QByteArray solidGif(QSize size, QColor colour);
