#pragma once
// The writing systems of every family of a collection, read from the families' own font files:
// for each family, what its files cover together.

#include "fontfiles/FamilyFontFiles.h"
#include "fontfiles/WritingSystems.h"

#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QThreadPool;

struct WritingSystemIndex {
    std::vector<WritingSystems> families; // in the order the families were given
    // How the build went, in files: read from the medium, taken from the cache, and unreadable
    // (missing, no regular file, too large, no font).
    int filesRead = 0;
    int filesFromCache = 0;
    int filesUnusable = 0;
};

struct IndexBuildControl {
    // Asked between files; the build gives up when it turns true.
    const std::atomic<bool>* cancelled = nullptr;
    // Files done and files in all, from whichever thread did one; a call every few files.
    std::function<void(int done, int total)> progress;
    // Where the files are read, several at a time; null: one after another on the calling thread.
    QThreadPool* pool = nullptr;
    // Called on the reading thread before each file is read.
    std::function<void()> beforeRead;
};

// Reads the files of every family of the collection in `collectionDir` that the cache (`cacheFile`;
// empty for none) does not hold as they are now, and writes the cache anew when anything in it
// changed. Nothing when cancelled.
std::optional<WritingSystemIndex> buildWritingSystemIndex(const QString& collectionDir,
                                                          const std::vector<FamilyFileNames>& families,
                                                          const QString& cacheFile,
                                                          const IndexBuildControl& control = {});

// The systems the families cover, each with the number of families that can write it, in
// writingSystemOrder().
QList<QPair<QFontDatabase::WritingSystem, int>>
writingSystemCounts(const std::vector<WritingSystems>& families);
