#include "collection/Catalogue.h"

#include "collection/CollectionLog.h"
#include "collection/globals.h"

#include <QCoreApplication>

namespace {

// Blank: nothing left once every character with a code of 32 or less is removed.
bool isBlank(QStringView line) {
    for (const QChar c : line) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

// Takes the catalogue line by line and makes a family of every block that a blank line ends. The
// lines are views; only the name and the records of a family are copied.
class BlockCollector {
public:
    explicit BlockCollector(const QString& baseDir)
        : fCatalogue(baseDir + QStringLiteral("sys/fonts.txt")),
          fFontPath(baseDir + QStringLiteral("truetype/")),
          fFontPathOpenType(baseDir + QStringLiteral("opentype/")),
          fImagePath(baseDir + QStringLiteral("images/")) {}

    void addLine(QStringView line) {
        ++fLineNumber;
        if (line.size() > kMaxCatalogueLineLength)
            throw TextFileError(
                fCatalogue, QCoreApplication::translate("Catalogue", "line %1 is longer than %2 characters")
                                .arg(fLineNumber)
                                .arg(kMaxCatalogueLineLength));
        if (!isBlank(line)) {
            if (fBlock.isEmpty())
                fBlockStart = fLineNumber;
            fBlock.append(line);
            return;
        }
        if (fBlock.size() > 1) {
            auto family = std::make_unique<TFontObject>();
            family->setFontPath(fFontPath);
            family->setFontPathOpenType(fFontPathOpenType);
            family->setImagePath(fImagePath);
            family->load(fBlock);
            fFamilies.push_back(std::move(family));
        } else if (fBlock.size() == 1) {
            ++fDroppedOneLine;
        }
        fBlock.clear(); // keeps its capacity for the next block
    }

    // A block that no blank line has ended by now is dropped.
    FontObjects finish() {
        if (fDroppedOneLine > 0)
            qCDebug(lcCollection) << "dropped" << fDroppedOneLine << "blocks of a single line";
        if (!fBlock.isEmpty())
            qCDebug(lcCollection) << "dropped the last block, which no blank line ends, at line"
                                  << fBlockStart;
        return std::move(fFamilies);
    }

private:
    const QString fCatalogue;
    const QString fFontPath;
    const QString fFontPathOpenType;
    const QString fImagePath;
    FontObjects fFamilies;
    QList<QStringView> fBlock;
    qsizetype fLineNumber = 0;
    qsizetype fBlockStart = 0;
    qsizetype fDroppedOneLine = 0;
};

} // namespace

FontObjects parseCatalogue(const QStringList& lines, const QString& baseDir) {
    BlockCollector collector(baseDir);
    for (const QString& line : lines)
        collector.addLine(line);
    return collector.finish();
}

FontObjects loadCatalogue(const QString& baseDir) {
    const QString text = readTextFileContents(baseDir + QStringLiteral("sys/fonts.txt"));
    BlockCollector collector(baseDir);
    forEachLine(text, [&](QStringView line) { collector.addLine(line); });
    FontObjects families = collector.finish();
    qCDebug(lcCollection) << families.size() << "families in" << baseDir;
    return families;
}
