#include "browse/FamilySpecimen.h"

#include "browse/FontInfoTree.h"
#include "browse/StyleFiles.h"
#include "browse/Waterfall.h"
#include "collection/FontObject.h"
#include "fontfiles/LoadedFont.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QRawFont>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool covers(const QRawFont& raw, const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(),
                       [&](uint c) { return QChar::isSpace(c) || raw.supportsCharacter(char32_t(c)); });
}

} // namespace

FamilySpecimen::FamilySpecimen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FamilySpecimen"));
    fInfo = new FontInfoTree(this);
    fTextLabel = new QLabel(tr("Your text"), this);
    fText = new QLineEdit(this);
    fText->setObjectName(QStringLiteral("YourText"));
    fText->setAccessibleName(tr("Your text"));
    fText->setClearButtonEnabled(true);
    fTextLabel->setBuddy(fText);
    fWaterfall = new Waterfall(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fInfo, 2);
    layout->addWidget(fTextLabel);
    layout->addWidget(fText);
    layout->addWidget(fWaterfall, 3);
    // Typing shows the text at once: shaping a line in every style takes a few milliseconds.
    connect(fText, &QLineEdit::textChanged, fWaterfall, &Waterfall::setText);
}

FamilySpecimen::~FamilySpecimen() = default;

void FamilySpecimen::showFamily(const TFontObject& font, InstallFormat format, const QString& text) {
    QList<FontInfoTree::Style> rows;
    QList<Waterfall::Style> styles;
    QString sample;
    for (const StyleFile& file : styleFiles(font, format)) {
        const FontFileBytes bytes = file.path.isEmpty()
                                        ? FontFileBytes{file.fileName, {}, QStringLiteral("file not found")}
                                        : readFontFile(file.collectionDir, file.path);
        const FontInfo info = readFontInfo(bytes);
        rows.append({file.path.isEmpty() ? file.fileName : QFileInfo(file.path).fileName(), info});
        const QString name = info.isRead() && !info.style.isEmpty() ? info.style
                             : file.styleKey.isEmpty()              ? file.fileName
                                                                    : file.styleKey;
        auto loaded = std::make_shared<const LoadedFont>(bytes);
        if (sample.isEmpty() && info.isRead() && loaded->isValid())
            sample = sampleTextFor(info, font.fontName(), loaded->rawFont(12));
        styles.append({name, std::move(loaded)});
    }
    fInfo->setStyles(rows);
    fWaterfall->setStyles(styles);
    const QString shown = text.isEmpty() ? sample : text;
    // Set even when it is the same text, so that the waterfall of the new styles shows it.
    fWaterfall->setText(shown);
    fText->setText(shown);
}

void FamilySpecimen::release() {
    fWaterfall->clear();
    fInfo->setStyles({});
}

QString FamilySpecimen::sampleTextFor(const FontInfo& info, const QString& familyName, const QRawFont& font) {
    // The writing systems' names as the families' names have them, in English.
    const QMetaEnum names = QMetaEnum::fromType<QFontDatabase::WritingSystem>();
    for (const QFontDatabase::WritingSystem system : info.writingSystems) {
        if (system != QFontDatabase::Latin &&
            familyName.contains(QLatin1String(names.valueToKey(system)), Qt::CaseInsensitive))
            return QFontDatabase::writingSystemSample(system);
    }
    if (info.writingSystems.contains(QFontDatabase::Latin)) {
        // In the user's language where the font has its letters.
        const QString sentence = tr("The quick brown fox jumps over the lazy dog");
        return covers(font, sentence) ? sentence
                                      : QStringLiteral("The quick brown fox jumps over the lazy dog");
    }
    return info.writingSystems.isEmpty() ? QString()
                                         : QFontDatabase::writingSystemSample(info.writingSystems.front());
}
