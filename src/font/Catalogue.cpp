#include "font/Catalogue.h"

#include "globals/globals.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalogue, "lettrino.catalogue", QtInfoMsg)

namespace {

// Blank: nothing left once every character with a code of 32 or less is removed.
bool isBlank(const QString& line) {
    for (const QChar c : line) {
        if (c.unicode() > 32)
            return false;
    }
    return true;
}

} // namespace

TFontList parseCatalogue(const QStringList& lines, const QString& baseDir) {
    const QString fontPath = baseDir + QStringLiteral("truetype/");
    const QString fontPathOpenType = baseDir + QStringLiteral("opentype/");
    const QString imagePath = baseDir + QStringLiteral("images/");

    TFontList families;
    qsizetype droppedOneLine = 0;
    // The block is the run of non-blank lines [blockStart, i); it is handed over only when a blank
    // line ends it, so a last block without one is dropped.
    qsizetype blockStart = -1;
    const qsizetype count = lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (!isBlank(lines.at(i))) {
            if (blockStart < 0)
                blockStart = i;
            continue;
        }
        if (blockStart < 0)
            continue;
        const qsizetype blockLength = i - blockStart;
        if (blockLength > 1) {
            auto family = std::make_unique<TFontObject>();
            family->setFontPath(fontPath);
            family->setFontPathOpenType(fontPathOpenType);
            family->setImagePath(imagePath);
            family->load(lines.mid(blockStart, blockLength));
            families.push_back(std::move(family));
        } else {
            ++droppedOneLine;
        }
        blockStart = -1;
    }
    if (droppedOneLine > 0)
        qCDebug(lcCatalogue) << "dropped" << droppedOneLine << "blocks of a single line";
    if (blockStart >= 0)
        qCDebug(lcCatalogue) << "dropped the last block, which no blank line ends, at line" << blockStart + 1;
    return families;
}

TFontList loadCatalogue(const QString& baseDir) {
    TFontList families = parseCatalogue(readTextFile(baseDir + QStringLiteral("sys/fonts.txt")), baseDir);
    qCDebug(lcCatalogue) << families.size() << "families in" << baseDir;
    return families;
}
