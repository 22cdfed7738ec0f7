#include "fontfiles/FamilyFontFiles.h"

#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "collection/globals.h"
#include "fontservice/SafeNames.h"

#include <QDir>

FamilyFileNames familyFileNames(const TFontObject& family) {
    return {family.FontPath(), family.FontPathOpenType(), family.Variants()};
}

const CollectionFontFiles::Listing& CollectionFontFiles::listing(const QString& dir) {
    const auto known = fListings.constFind(dir);
    if (known != fListings.cend())
        return *known;
    Listing listing;
    const QString found = findCollectionFile(dir);
    const QDir folder(found);
    if (!found.isEmpty() && folder.exists()) {
        listing.dir = found.endsWith(u'/') ? found : found + u'/';
        // In name order, so that of several names that differ only in letter case the first wins,
        // as in findCollectionFile.
        const QStringList entries = folder.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries) {
            listing.names.insert(entry);
            const QString folded = entry.toCaseFolded();
            if (!listing.byFoldedName.contains(folded))
                listing.byFoldedName.insert(folded, entry);
        }
    }
    return *fListings.insert(dir, std::move(listing));
}

QString CollectionFontFiles::find(const QString& dir, const QString& fileName) {
    const Listing& folder = listing(dir);
    if (folder.dir.isEmpty())
        return {};
    if (folder.names.contains(fileName))
        return folder.dir + fileName;
    const auto match = folder.byFoldedName.constFind(fileName.toCaseFolded());
    return match == folder.byFoldedName.cend() ? QString() : folder.dir + *match;
}

QStringList CollectionFontFiles::filesOf(const FamilyFileNames& family) {
    QStringList files;
    for (const QString& variant : family.variants) {
        const QString name = parseVariantRecord(variant).fileName;
        if (!isSafeFontFileName(name))
            continue;
        QString file = find(family.trueTypeDir, name + QStringLiteral(".ttf"));
        if (file.isEmpty())
            file = find(family.openTypeDir, name + QStringLiteral(".otf"));
        if (!file.isEmpty())
            files += file;
    }
    return files;
}
