#include "support/SyntheticCollection.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtConcurrent>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <vector>

namespace {

QString familyName(int i, int count) {
    // Initials spread over the alphabet in catalogue order, as in a real collection sorted by name.
    const auto initial = QChar(char16_t(u'A' + (qint64(i) * 26) / count));
    return QStringLiteral("%1 Family %2").arg(initial).arg(i, 6, 10, QChar(u'0'));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writePicture(const QString& path, QSize size, int i, int count) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 90));
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(size.height() / 5);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, familyName(i, count));
    p.end();
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

QString benchScratchDir() {
    QString dir = qEnvironmentVariable("LETTRINO_BENCH_SCRATCH");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/lettrino-bench");
    QDir().mkpath(dir);
    return dir;
}

QString freshScratchFolder(const QString& name) {
    const QString path = benchScratchDir() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString makeSyntheticCollection(const QString& parentDir, const SyntheticCollectionOptions& options,
                                const QStringList& fontFiles) {
    const QString dir =
        QStringLiteral("%1/collection-%2x%3-%4x%5-%6%7/")
            .arg(parentDir)
            .arg(options.families)
            .arg(options.variantsPerFamily)
            .arg(options.pictureSize.width())
            .arg(options.pictureSize.height())
            .arg(options.distinctPictures)
            .arg(fontFiles.isEmpty() ? QString() : QStringLiteral("-fonts%1").arg(fontFiles.size()));
    const QString stamp = dir + QStringLiteral("complete");
    if (QFile::exists(stamp))
        return dir;

    QDir().mkpath(dir + QStringLiteral("images"));
    QDir().mkpath(dir + QStringLiteral("sys"));
    QDir().mkpath(dir + QStringLiteral("truetype"));

    QString catalogue;
    for (int i = 0; i < options.families; ++i) {
        const QString name = familyName(i, options.families);
        catalogue += name + QStringLiteral("\r\n");
        for (int v = 0; v < options.variantsPerFamily; ++v)
            catalogue += QStringLiteral("\tStyle%1;%2 Style%1;fam%3-%1\r\n").arg(v).arg(name).arg(i);
        catalogue += QStringLiteral("\r\n");
    }
    writeFile(dir + QStringLiteral("sys/fonts.txt"), QByteArray("\xEF\xBB\xBF") + catalogue.toUtf8());
    writeFile(dir + QStringLiteral("setup.lng"),
              QByteArray("\xEF\xBB\xBF-- \r\n[de]=logo.png=\r\n[en]=logo.png=\r\n\r\n"
                         "[de]=urls.txt=\r\n[en]=urls.txt=\r\n"));

    QImage logo(250, 120, QImage::Format_ARGB32);
    logo.fill(QColor(40, 40, 40));
    logo.save(dir + QStringLiteral("sys/logo.png"), "PNG");
    QImage mark(64, 64, QImage::Format_ARGB32);
    mark.fill(QColor(0, 160, 0, 200));
    mark.save(dir + QStringLiteral("sys/checkmark.png"), "PNG");

    const auto pictureOf = [&](int i) {
        return dir + QStringLiteral("images/") + familyName(i, options.families) + QStringLiteral(".png");
    };
    const int drawn = options.distinctPictures > 0 ? std::min(options.distinctPictures, options.families)
                                                   : options.families;
    std::vector<int> indices(static_cast<std::size_t>(drawn));
    std::iota(indices.begin(), indices.end(), 0);
    QtConcurrent::blockingMap(
        indices, [&](int i) { writePicture(pictureOf(i), options.pictureSize, i, options.families); });
    for (int i = drawn; i < options.families; ++i) {
        const QByteArray from = QFile::encodeName(pictureOf(i % drawn));
        const QByteArray to = QFile::encodeName(pictureOf(i));
        if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST)
            qFatal("cannot link %s", to.constData());
    }

    if (!fontFiles.isEmpty()) {
        // Copies first, within the collection, so that the links never cross file systems.
        QStringList sources;
        for (qsizetype k = 0; k < fontFiles.size(); ++k) {
            const QString copy = dir + QStringLiteral("truetype/source-%1.ttf").arg(k);
            QFile::remove(copy);
            if (!QFile::copy(fontFiles.at(k), copy))
                qFatal("cannot copy %s", qPrintable(fontFiles.at(k)));
            sources += copy;
        }
        qsizetype next = 0;
        for (int i = 0; i < options.families; ++i) {
            for (int v = 0; v < options.variantsPerFamily; ++v) {
                const QByteArray from = QFile::encodeName(sources.at(next++ % sources.size()));
                const QByteArray to =
                    QFile::encodeName(dir + QStringLiteral("truetype/fam%1-%2.ttf").arg(i).arg(v));
                if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST)
                    qFatal("cannot link %s", to.constData());
            }
        }
    }

    writeFile(stamp, QByteArray());
    return dir;
}
