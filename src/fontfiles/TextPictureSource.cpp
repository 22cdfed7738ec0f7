#include "fontfiles/TextPictureSource.h"

#include "fontfiles/TextPicture.h"

#include <QStringList>
#include <QUrl>

namespace {
// A key starts with a character no path of a collection file starts with.
constexpr QChar kMark = QChar(0x1);
const QString kPrefix = QString(kMark) + QStringLiteral("text-picture:");
} // namespace

QString textPictureKey(const TextPictureRequest& request) {
    QStringList fields;
    for (const QString* field :
         {&request.fontFile, &request.familyName, &request.text, &request.fallbackPicture})
        fields << QString::fromLatin1(QUrl::toPercentEncoding(*field));
    return kPrefix + fields.join(u'/');
}

std::optional<TextPictureRequest> textPictureRequest(const QString& key) {
    if (!key.startsWith(kPrefix))
        return std::nullopt;
    const QStringList fields = key.mid(kPrefix.size()).split(u'/');
    if (fields.size() != 4)
        return std::nullopt;
    const auto decoded = [&](int i) { return QUrl::fromPercentEncoding(fields[i].toLatin1()); };
    return TextPictureRequest{decoded(0), decoded(1), decoded(2), decoded(3)};
}

QImage drawTextPictureFor(const TextPictureRequest& request, QSize size, FontFileCache& fonts,
                          PictureFileDecoder decodeFile) {
    TextShaper shaper(fonts.font(request.fontFile));
    if (shaper.isValid()) {
        QImage image = drawTextPicture(shaper, request.familyName, request.text, size);
        if (!image.isNull())
            return image;
    }
    return decodeFile && !request.fallbackPicture.isEmpty() ? decodeFile(request.fallbackPicture, size)
                                                            : QImage();
}
