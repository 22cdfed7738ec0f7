#include "browse/FamilySearch.h"

#include "browse/BrowseLog.h"
#include "browse/NameFind.h"
#include "collection/FontObject.h"
#include "fontfiles/WritingSystemIndexer.h"

#include <QtConcurrent>

namespace {

QStringList namesOf(const FontObjects& fonts) {
    QStringList names;
    names.reserve(qsizetype(fonts.size()));
    for (const auto& font : fonts)
        names += font->fontName();
    return names;
}

std::vector<QString> fold(const QStringList& names) {
    return foldedForFind(std::span<const QString>(names.cbegin(), names.cend()));
}

} // namespace

FamilySearch::FamilySearch(const FontObjects& fonts, QString collectionDir, QString cacheFile,
                           QObject* parent)
    : QObject(parent), fFonts(fonts), fCollectionDir(std::move(collectionDir)),
      fCacheFile(std::move(cacheFile)) {
    connect(&fOnThisComputerWatcher, &QFutureWatcherBase::finished, this, [this] {
        fOnThisComputer = std::make_unique<FontsOnThisComputer>(fOnThisComputerWatcher.result());
        Q_EMIT onThisComputerReady();
    });
}

FamilySearch::~FamilySearch() {
    // The indexer stops and waits for its own threads; the other two end soon on their own.
    fIndexer.reset();
    fFolding.waitForFinished();
    fOnThisComputerWatcher.waitForFinished();
}

void FamilySearch::start() {
    if (fStarted)
        return;
    fStarted = true;
    // The names are copied here (shared strings: cheap), so that the font objects are only read
    // on this thread.
    if (!fFoldedReady)
        fFolding = QtConcurrent::run([names = namesOf(fFonts)] { return fold(names); });

    std::vector<FamilyFileNames> files;
    files.reserve(fFonts.size());
    for (const auto& font : fFonts)
        files.push_back(familyFileNames(*font));
    fIndexer = std::make_unique<WritingSystemIndexer>(fCollectionDir, std::move(files), fCacheFile);
    connect(fIndexer.get(), &WritingSystemIndexer::progressed, this, &FamilySearch::writingSystemsProgressed);
    connect(fIndexer.get(), &WritingSystemIndexer::ready, this, [this] {
        const WritingSystemIndex* index = fIndexer->index();
        fSystems = index->families;
        fCounts = ::writingSystemCounts(fSystems);
        fSystemsKnown = true;
        qCInfo(lcBrowse) << "writing systems of" << fSystems.size() << "families:" << index->filesRead
                         << "files read," << index->filesFromCache << "from the cache,"
                         << index->filesUnusable << "unusable";
        Q_EMIT writingSystemsReady();
    });
    fIndexer->start();

    fOnThisComputerWatcher.setFuture(
        QtConcurrent::run([] { return FontsOnThisComputer::read(lettrinoFontsFolders()); }));
}

const std::vector<QString>& FamilySearch::foldedNames() const {
    if (!fFoldedReady) {
        fFolded = fFolding.isValid() ? fFolding.result() : fold(namesOf(fFonts));
        fFoldedReady = true;
    }
    return fFolded;
}

QList<FontOnThisComputer> FamilySearch::alsoInstalled(int row) const {
    if (!fOnThisComputer || row < 0 || row >= int(fFonts.size()))
        return {};
    return fOnThisComputer->fontsOf(fFonts[std::size_t(row)]->fontName());
}
