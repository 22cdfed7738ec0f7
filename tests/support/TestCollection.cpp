#include "support/TestCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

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
