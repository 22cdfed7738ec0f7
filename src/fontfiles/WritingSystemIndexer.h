#pragma once
// Builds a collection's writing-system index in the background: the families' files are looked
// up and read on threads of its own, at a lower priority than the program's window, so that the
// window goes on drawing and answering while it works. Its result arrives in the thread that
// started it.

#include "fontfiles/WritingSystemIndex.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

class WritingSystemIndexer : public QObject {
    Q_OBJECT
public:
    // The families of the collection in `collectionDir`; `cacheFile` empty: no cache is read or
    // written.
    WritingSystemIndexer(QString collectionDir, std::vector<FamilyFileNames> families, QString cacheFile,
                         QObject* parent = nullptr);
    // Stops the build, if it runs, and waits for the file being read.
    ~WritingSystemIndexer() override;

    void start();
    bool isReady() const { return fIndex.has_value(); }
    // The index once ready (null before).
    const WritingSystemIndex* index() const { return fIndex ? &*fIndex : nullptr; }

Q_SIGNALS:
    // Files done and files in all.
    void progressed(int done, int total);
    void ready();

private:
    QString fCollectionDir;
    std::vector<FamilyFileNames> fFamilies;
    QString fCacheFile;
    QThreadPool fPool;
    std::atomic<bool> fCancelled = false;
    QFutureWatcher<std::optional<WritingSystemIndex>> fWatcher;
    std::optional<WritingSystemIndex> fIndex;
};
