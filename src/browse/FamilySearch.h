#pragma once
// What finding and filtering the families needs beyond their names, for both browsing windows:
// the names folded for the find, each family's writing systems (the collection's writing-system
// index, read from the families' own font files) and the fonts this computer has from elsewhere.
// All of it is made on other threads once start() is called (after start-up, so that the first
// frames are not kept waiting); until each part is ready it is empty and says so.

#include "collection/Catalogue.h"
#include "fontfiles/FontsOnThisComputer.h"
#include "fontfiles/WritingSystems.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QPair>

#include <memory>
#include <vector>

class WritingSystemIndexer;

class FamilySearch : public QObject {
    Q_OBJECT
public:
    // The families of the collection in `collectionDir`; `fonts` outlives this object. The
    // writing-system index is cached in `cacheFile` (empty: not cached).
    FamilySearch(const FontObjects& fonts, QString collectionDir, QString cacheFile,
                 QObject* parent = nullptr);
    ~FamilySearch() override;

    // Starts the work in the background; a second call does nothing.
    void start();

    // Every family's name as foldedForFind folds it, in catalogue order. Made in the background
    // by start(); asked for earlier (or before start()), it is made now.
    const std::vector<QString>& foldedNames() const;

    // Each family's writing systems, in catalogue order, once the index is ready; empty before.
    bool writingSystemsKnown() const { return fSystemsKnown; }
    const std::vector<WritingSystems>& writingSystems() const { return fSystems; }
    // The systems the families write, each with its number of families (empty before).
    const QList<QPair<QFontDatabase::WritingSystem, int>>& writingSystemCounts() const { return fCounts; }

    // The fonts of this computer, from elsewhere than Lettrino's Fonts folders, that carry the
    // name of the family in `row`; empty while they are not yet known.
    bool onThisComputerKnown() const { return fOnThisComputer != nullptr; }
    QList<FontOnThisComputer> alsoInstalled(int row) const;

Q_SIGNALS:
    void writingSystemsReady();
    void onThisComputerReady();
    // The writing-system index's files done and files in all.
    void writingSystemsProgressed(int done, int total);

private:
    const FontObjects& fFonts;
    QString fCollectionDir;
    QString fCacheFile;
    bool fStarted = false;
    mutable QFuture<std::vector<QString>> fFolding;
    mutable std::vector<QString> fFolded;
    mutable bool fFoldedReady = false;
    std::unique_ptr<WritingSystemIndexer> fIndexer;
    bool fSystemsKnown = false;
    std::vector<WritingSystems> fSystems;
    QList<QPair<QFontDatabase::WritingSystem, int>> fCounts;
    QFutureWatcher<FontsOnThisComputer> fOnThisComputerWatcher;
    std::unique_ptr<FontsOnThisComputer> fOnThisComputer;
};
