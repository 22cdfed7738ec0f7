#include "fontfiles/FontFileCache.h"

#include <QMutexLocker>

FontFileCache::FontFileCache(QString collectionDir) : FontFileCache(std::move(collectionDir), Budget{}) {}

FontFileCache::FontFileCache(QString collectionDir, Budget budget)
    : fCollectionDir(std::move(collectionDir)), fBudget(budget) {}

std::shared_ptr<const LoadedFont> FontFileCache::font(const QString& path) {
    QMutexLocker lock(&fLock);
    for (;;) {
        if (const auto kept = fByPath.constFind(path); kept != fByPath.cend()) {
            fRecent.splice(fRecent.begin(), fRecent, *kept);
            return fRecent.front();
        }
        if (const auto failed = fFailed.constFind(path); failed != fFailed.cend())
            return *failed;
        if (!fReading.contains(path))
            break;
        fRead.wait(&fLock);
    }
    fReading.insert(path);
    ++fReads;
    lock.unlock();
    auto loaded = std::make_shared<const LoadedFont>(readFontFile(fCollectionDir, path));
    lock.relock();
    fReading.remove(path);
    if (loaded->isValid())
        keep(loaded);
    else
        fFailed.insert(path, loaded);
    fRead.wakeAll();
    return loaded;
}

void FontFileCache::keep(const Entry& font) {
    fRecent.push_front(font);
    fByPath.insert(font->path(), fRecent.begin());
    fBytes += font->byteSize();
    trim();
}

void FontFileCache::trim() {
    // The newest stays even when it alone is over the budget: it was read to be used.
    while (fRecent.size() > 1 && (int(fRecent.size()) > fBudget.fonts || fBytes > fBudget.bytes)) {
        const Entry& oldest = fRecent.back();
        fBytes -= oldest->byteSize();
        fByPath.remove(oldest->path());
        fRecent.pop_back();
    }
}

int FontFileCache::fontCount() const {
    const QMutexLocker lock(&fLock);
    return int(fRecent.size());
}

qint64 FontFileCache::byteCount() const {
    const QMutexLocker lock(&fLock);
    return fBytes;
}

int FontFileCache::readCount() const {
    const QMutexLocker lock(&fLock);
    return fReads;
}
