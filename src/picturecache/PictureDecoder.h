#pragma once
// The one step that turns a picture file into pixels, for the picture cache and for whoever needs a
// picture of a collection decoded the same way.

#include <QImage>
#include <QSize>
#include <QString>

// The file decoded at `size` (its own size when `size` is empty), premultiplied ARGB; null when
// the file is missing, no regular file (a FIFO or device is never waited on), beyond the picture
// limits of collection/CollectionPicture.h, damaged or no picture. Thread-safe.
QImage decodePicture(const QString& path, QSize size);
