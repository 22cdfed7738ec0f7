#include "fontfolder/SamplePictureSource.h"

#include "fontfolder/SamplePicture.h"

#include <QStringList>
#include <QUrl>

namespace {

// A key starts with a character no path of a collection file starts with.
const QString kPrefix = QString(QChar(0x1)) + QStringLiteral("sample-picture:");

QString encoded(const QString& field) {
    return QString::fromLatin1(QUrl::toPercentEncoding(field));
}

QString decoded(const QString& field) {
    return QUrl::fromPercentEncoding(field.toLatin1());
}

} // namespace

QString samplePictureKey(const SamplePictureRequest& request) {
    // fields: file / name / size / sample, sample, ... (a sample's lines apart by "|")
    QStringList samples;
    for (const PreviewText& sample : request.samples) {
        QStringList lines;
        for (const QString& line : sample.lines)
            lines += encoded(line);
        samples += lines.join(u'|');
    }
    return kPrefix + QStringList{encoded(request.fontFile), encoded(request.familyName),
                                 QStringLiteral("%1x%2").arg(request.size.width()).arg(request.size.height()),
                                 samples.join(u',')}
                         .join(u'/');
}

std::optional<SamplePictureRequest> samplePictureRequest(const QString& key) {
    if (!key.startsWith(kPrefix))
        return std::nullopt;
    const QStringList fields = key.mid(kPrefix.size()).split(u'/');
    if (fields.size() != 4)
        return std::nullopt;
    SamplePictureRequest request;
    request.fontFile = decoded(fields[0]);
    request.familyName = decoded(fields[1]);
    const QStringList size = fields[2].split(u'x');
    request.size = QSize(size.value(0).toInt(), size.value(1).toInt());
    for (const QString& sample : fields[3].split(u',', Qt::SkipEmptyParts)) {
        PreviewText text;
        for (const QString& line : sample.split(u'|'))
            text.lines += decoded(line);
        request.samples += text;
    }
    return request;
}

std::optional<QString> samplePictureFontFile(const QString& key) {
    if (!key.startsWith(kPrefix))
        return std::nullopt;
    const qsizetype end = key.indexOf(u'/', kPrefix.size());
    if (end < 0)
        return std::nullopt;
    return decoded(key.sliced(kPrefix.size(), end - kPrefix.size()));
}

QImage drawSamplePictureFor(const SamplePictureRequest& request, QSize size, FontFileCache& fonts) {
    TextShaper shaper(fonts.font(request.fontFile));
    return drawSamplePicture(shaper, request.familyName, request.samples,
                             size.isEmpty() ? request.size : size);
}
