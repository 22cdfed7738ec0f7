#pragma once
// Pictures of a collection (previews, the logo, the installed mark), decoded so that no file can
// hang the program or flood its memory: the file is opened as a CollectionFile (a FIFO, device or
// directory is missing), a picture whose header claims more than the limits below is not decoded
// at all, nor a JPEG of more scans than the cap below, decoding runs under Qt's allocation limit,
// and a picture whose data end before the picture does counts as unreadable rather than as a
// picture of its header's size.

#include <QImage>
#include <QSize>
#include <QString>

// The largest picture decoded: 8192 pixels on a side and 32 megapixels (8192 x 4096), which is
// 128 MiB at 32 bits per pixel. A preview is a few hundred pixels on a side.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = 32ll * 1024 * 1024;
// Qt's allocation limit for the decoders, in MiB: the largest picture at 32 bits per pixel.
inline constexpr int kPictureAllocationLimitMiB = int(kMaxPicturePixels * 4 / (1024 * 1024));
// The most scans a JPEG may hold to be decoded (JpegScans.h). Each scan is a pass over every block
// of the picture, and nothing else bounds the time a decode takes: the JPEG standard lets a scan of
// any picture cost a few bytes, and libjpeg-turbo's makers name a cap on the scans as the defence.
// Encoders write 1 (baseline) to about 10 (libjpeg's progressive script); 100 leaves room for
// hand-made scripts and keeps the decode of the largest picture under a second (30,000 scans take
// minutes). A cap on scans rather than a time budget: it says the same on a slow and on a fast
// machine, and refuses the file before any of it is decoded.
inline constexpr int kMaxJpegScans = 100;

// Whether a picture of this size is within the limits.
bool isPictureSizeAllowed(QSize size);

// The size of the picture in `path` (taken as it is) as its header gives it, without decoding it:
// empty when the file is missing, no regular file, no picture, of a format whose header gives no
// size, or beyond the limits. A picture whose data are damaged has its header's size all the same:
// only decoding would tell, and decoding belongs on the decoders' threads.
QSize readCollectionPictureSize(const QString& path);

// The picture in `path` (taken as it is; no letter-case lookup), scaled to `size` unless `size` is
// empty; a null image when the file is missing, no regular file, beyond the limits, damaged or no
// picture at all. Decodes in progress together hold at most one largest picture's pixels, so that
// several threads decoding huge pictures cost no more than one. Thread-safe.
QImage readCollectionPicture(const QString& path, QSize size = QSize());
