#pragma once
// The font files of a collection read so far, kept within a budget of fonts and bytes: the
// medium may be a slow disc, and drawing the same text for a cover again (it came back on screen,
// the text changed) should not read its file again, while a long browse through thousands of
// families keeps only the most recently used. A file that cannot be read is remembered as such.
//
// Thread-safe: the decoding threads ask it for fonts. A file asked for by two threads at once is
// read once; the second waits for the first.

#include "fontfiles/LoadedFont.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QWaitCondition>

#include <list>
#include <memory>

class FontFileCache {
public:
    // A screen of covers and those read ahead; each font kept also holds the shaper's tables.
    struct Budget {
        int fonts = 16;
        qint64 bytes = 32ll * 1024 * 1024;
    };

    explicit FontFileCache(QString collectionDir);
    FontFileCache(QString collectionDir, Budget budget);

    // The font of `path` (inside the collection), read on the calling thread when it is not kept;
    // never null: a file that cannot be read gives a font that says why.
    std::shared_ptr<const LoadedFont> font(const QString& path);

    QString collectionDir() const { return fCollectionDir; }
    Budget budget() const { return fBudget; }
    // What is kept now.
    int fontCount() const;
    qint64 byteCount() const;
    // How many files have been read (tests: a font kept is not read again).
    int readCount() const;

private:
    using Entry = std::shared_ptr<const LoadedFont>;
    void keep(const Entry& font); // with the lock held
    void trim();                  // with the lock held

    const QString fCollectionDir;
    const Budget fBudget;
    mutable QMutex fLock;
    QWaitCondition fRead;     // a file being read has been
    std::list<Entry> fRecent; // most recently used first
    QHash<QString, std::list<Entry>::iterator> fByPath;
    QHash<QString, Entry> fFailed;
    QSet<QString> fReading;
    qint64 fBytes = 0;
    int fReads = 0;
};
