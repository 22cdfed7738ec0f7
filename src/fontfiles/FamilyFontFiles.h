#pragma once
// Which files of the collection hold a family's fonts.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TFontObject;

// What a family's files are found by, copied from its font object (shared strings, so cheap), so
// that the files can be looked for on another thread than the object's.
struct FamilyFileNames {
    QString trueTypeDir;  // the family's FontPath
    QString openTypeDir;  // its FontPathOpenType
    QStringList variants; // its variant records
};
FamilyFileNames familyFileNames(const TFontObject& family);

// Finds the files in the collection's folders, letter case ignored where the exact name does not
// exist (as findCollectionFile does). Each folder is listed once, so that a medium that gives
// thousands of names in another letter case costs one listing, not one per file.
class CollectionFontFiles {
public:
    // For every variant, its TrueType file, or its OpenType file where the TrueType folder has
    // none of that name. A variant whose file name is no safe bare name, or that has neither
    // file, gives none.
    QStringList filesOf(const FamilyFileNames& family);

private:
    struct Listing {
        QString dir; // the folder as found, ending with "/"; empty when there is none
        QSet<QString> names;
        QHash<QString, QString> byFoldedName; // the first entry in name order for each
    };
    const Listing& listing(const QString& dir);
    QString find(const QString& dir, const QString& fileName);

    QHash<QString, Listing> fListings;
};
