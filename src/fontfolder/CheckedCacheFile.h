#pragma once
// A file the program keeps in the user's cache: its own first line, a body, and a checksum over
// both, written whole under a temporary name and renamed over the old one (so that a reader or a
// second copy of the program never sees half a file), and read back only when it is a regular file
// within its size limit whose first line and checksum match.

#include <QByteArray>
#include <QString>

#include <optional>

// The body of `file`; nothing when it is missing or not of this kind or damaged (then, but for a
// missing file, a log line says why).
std::optional<QByteArray> readCheckedCacheFile(const QString& file, const QByteArray& firstLine,
                                               qint64 maxBytes);
// False (and a log line) when it cannot be written.
bool writeCheckedCacheFile(const QString& file, const QByteArray& firstLine, const QByteArray& body);
