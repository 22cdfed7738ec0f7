#pragma once
// A font file of the collection read whole into memory, as the family's files are opened for
// installing: only inside the collection directory (no link out of it), never a FIFO or device,
// only a regular file with a TrueType or OpenType signature, and at most kMaxFontFileBytes. The
// bytes are read, not mapped: a file on a medium that shrinks or vanishes while mapped would
// bring the program down when its pages are touched.

#include <QByteArray>
#include <QString>

// The largest font file read: the largest fonts of whole writing systems (CJK families in one
// file) take a few tens of megabytes.
inline constexpr qint64 kMaxFontFileBytes = 64ll * 1024 * 1024;

struct FontFileBytes {
    QString path;
    QByteArray bytes; // empty when the file could not be read
    QString problem;  // why not; empty when it was read
    // The file's modification time as it was read (nanoseconds since the epoch), so that what was
    // learnt of it can be kept until it changes.
    qint64 modifiedNs = 0;
    // A file that could be opened but is no font file at all (no font's signature), as against one
    // that cannot be reached or read.
    bool notAFont = false;
    bool isRead() const { return problem.isEmpty(); }
};

// Reads `path`, which lies inside `collectionDir`. Thread-safe.
FontFileBytes readFontFile(const QString& collectionDir, const QString& path);
