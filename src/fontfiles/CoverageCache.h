#pragma once
// What the writing-system index learnt of each font file, kept between runs in the user's cache
// folder so that a collection's files are read once: for each file (by path) the size and
// modification time it had when it was read, and the writing systems it covers. An entry counts
// only while its file still has that size and time, so a changed medium is read again.

#include "fontfiles/WritingSystems.h"

#include <QHash>
#include <QString>

struct CachedCoverage {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    WritingSystems systems;
    bool operator==(const CachedCoverage& other) const = default;
};
using CoverageCache = QHash<QString, CachedCoverage>;

// The cache file of the collection in `baseDir`: in the user's cache folder
// (QStandardPaths::CacheLocation), named by a hash of the collection's path.
QString coverageCacheFile(const QString& baseDir);

// The entries of a cache file; none when it is missing, no regular file, damaged (its checksum
// does not match), or written by other coverage rules or another fontconfig version.
CoverageCache readCoverageCache(const QString& file);
// Writes the file whole under a temporary name and renames it over the old one, so that a reader
// or a second copy of the program never sees half a file; false (and a log line) when it cannot
// be written.
bool writeCoverageCache(const QString& file, const CoverageCache& cache);
