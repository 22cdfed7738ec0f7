#include "browse/FamilyTextPicture.h"

#include "browse/StyleFiles.h"
#include "collection/FontObject.h"
#include "collection/PreviewPictures.h"
#include "collection/VariantRecord.h"
#include "fontfiles/TextPictureSource.h"

#include <QStringList>

namespace {

bool namesRegular(const QString& styleKey) {
    static const QStringList regular = {QStringLiteral("regular"), QStringLiteral("book"),
                                        QStringLiteral("normal"), QStringLiteral("roman"),
                                        QStringLiteral("plain")};
    const QString key = styleKey.trimmed();
    return key.isEmpty() || regular.contains(key, Qt::CaseInsensitive);
}

bool namesBoldOrSlant(const QString& styleKey) {
    for (const char* word : {"bold", "italic", "oblique", "slanted", "black", "heavy"})
        if (styleKey.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

int regularVariant(const TFontObject& font) {
    const QStringList& variants = font.Variants();
    for (qsizetype i = 0; i < variants.size(); ++i)
        if (namesRegular(parseVariantRecord(variants[i]).styleKey))
            return int(i);
    for (qsizetype i = 0; i < variants.size(); ++i)
        if (!namesBoldOrSlant(parseVariantRecord(variants[i]).styleKey))
            return int(i);
    return variants.isEmpty() ? -1 : 0;
}

QString regularStyleFile(const TFontObject& font, InstallFormat format) {
    const int regular = regularVariant(font);
    return regular < 0 ? QString() : styleFileOf(font, font.Variants().at(regular), format).path;
}

QString familyTextPicture(const TFontObject& font, const QString& regularFile, const QString& text,
                          QSize pictureSize) {
    return textPictureKey({regularFile, font.fontName(), text, previewFile(font), pictureSize});
}

QString familyTextPicture(const TFontObject& font, InstallFormat format, const QString& text,
                          QSize pictureSize) {
    return familyTextPicture(font, regularStyleFile(font, format), text, pictureSize);
}
