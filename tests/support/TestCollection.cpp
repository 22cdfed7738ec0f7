#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian32(quint32 value) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc32(typed));
}

} // namespace

TestCollection::TestCollection() {
    if (!fDir.isValid())
        qFatal("cannot create a temporary directory");
}

QString TestCollection::path() const {
    return fDir.path() + u'/';
}

void TestCollection::makeDir(const QString& relative) {
    QDir().mkpath(filePath(relative));
}

void TestCollection::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
}

void TestCollection::writeUtf8(const QString& relative, const QString& text) {
    writeFile(relative, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void TestCollection::writeImage(const QString& relative, QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    const char* format = relative.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? "BMP" : "PNG";
    if (!image.save(target, format))
        qFatal("cannot write %s", qPrintable(target));
}

void TestCollection::writePictureClaiming(const QString& relative, QSize claimed) {
    QByteArray header = bigEndian32(quint32(claimed.width())) + bigEndian32(quint32(claimed.height()));
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    // Four rows of zeros (filter byte and pixels) as a zlib stream; qCompress puts the length in front.
    const QByteArray rows(4 * (1 + 3 * qsizetype(std::min(claimed.width(), 64))), '\0');
    const QByteArray stream = qCompress(rows, 9).mid(4);
    writeFile(relative, QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                            pngChunk("IDAT", stream) + pngChunk("IEND", QByteArray()));
}

void TestCollection::truncateFile(const QString& relative, qint64 keep) {
    if (!QFile::resize(filePath(relative), keep))
        qFatal("cannot truncate %s", qPrintable(filePath(relative)));
}

void TestCollection::makeFifo(const QString& relative) {
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (::mkfifo(QFile::encodeName(target).constData(), 0600) != 0)
        qFatal("cannot make the FIFO %s", qPrintable(target));
}

void TestCollection::writeBaseFiles(const QStringList& families) {
    QString catalogue;
    for (const QString& family : families)
        catalogue +=
            family + QStringLiteral("\r\n\tRegular;") + family + u';' + family + QStringLiteral("\r\n\r\n");
    writeUtf8(QStringLiteral("sys/fonts.txt"), catalogue);
    writeUtf8(QStringLiteral("setup.lng"),
              QStringLiteral(
                  "-- \r\n[de]=logo.png=\r\n[en]=logo.png=\r\n\r\n[de]=urls.txt=\r\n[en]=urls.txt=\r\n"));
    writeImage(QStringLiteral("sys/logo.png"), QSize(250, 100), Qt::darkBlue);
}

QString TestCollection::systemFontFile() {
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}) {
        if (QFileInfo::exists(QString::fromLatin1(candidate)))
            return QString::fromLatin1(candidate);
    }
    return {};
}
