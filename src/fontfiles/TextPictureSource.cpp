#include "fontfiles/TextPictureSource.h"

#include "fontfiles/TextPicture.h"

#include <QSize>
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
    fields << QStringLiteral("%1x%2").arg(request.size.width()).arg(request.size.height());
    return kPrefix + fields.join(u'/');
}

std::optional<TextPictureRequest> textPictureRequest(const QString& key) {
    if (!key.startsWith(kPrefix))
        return std::nullopt;
    const QStringList fields = key.mid(kPrefix.size()).split(u'/');
    if (fields.size() != 5)
        return std::nullopt;
    const auto decoded = [&](int i) { return QUrl::fromPercentEncoding(fields[i].toLatin1()); };
    const QStringList size = fields[4].split(u'x');
    return TextPictureRequest{decoded(0), decoded(1), decoded(2), decoded(3),
                              QSize(size.value(0).toInt(), size.value(1).toInt())};
}

QImage drawTextPictureFor(const TextPictureRequest& request, QSize size, FontFileCache& fonts,
                          PictureFileDecoder decodeFile) {
    if (size.isEmpty())
        size = request.size;
    TextShaper shaper(fonts.font(request.fontFile));
    if (shaper.isValid()) {
        QImage image = drawTextPicture(shaper, request.familyName, request.text, size);
        if (!image.isNull())
            return image;
    }
    return decodeFile && !request.fallbackPicture.isEmpty() ? decodeFile(request.fallbackPicture, size)
                                                            : QImage();
}
