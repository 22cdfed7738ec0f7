#pragma once
// Pictures of a collection (previews, the logo, the installed mark), decoded so that no file can
// hang the program or flood its memory: the file is opened as a CollectionFile (a FIFO, device or
// directory is missing), a picture whose header claims more than the limits below is not decoded
// at all, decoding runs under Qt's allocation limit, and a picture whose data end before the
// picture does counts as unreadable rather than as a picture of its header's size.

#include <QImage>
#include <QSize>
#include <QString>

// The largest picture decoded: 8192 pixels on a side and 32 megapixels (8192 x 4096), which is
// 128 MiB at 32 bits per pixel. A preview is a few hundred pixels on a side.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = 32ll * 1024 * 1024;
// Qt's allocation limit for the decoders, in MiB: the largest picture at 32 bits per pixel.
inline constexpr int kPictureAllocationLimitMiB = int(kMaxPicturePixels * 4 / (1024 * 1024));

// Whether a picture of this size is within the limits.
bool isPictureSizeAllowed(QSize size);

// The picture in `path` (taken as it is; no letter-case lookup), scaled to `size` unless `size` is
// empty; a null image when the file is missing, no regular file, beyond the limits, damaged or no
// picture at all. Decodes in progress together hold at most one largest picture's pixels, so that
// several threads decoding huge pictures cost no more than one. Thread-safe.
QImage readCollectionPicture(const QString& path, QSize size = QSize());
