#include "FontFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRawFont>

namespace {

QByteArray utf16be(const QString& text) {
    QByteArray out;
    for (QChar c : text) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xff);
    }
    return out;
}

// The name table holds the family in Latin-1 (Macintosh records) and UTF-16 big-endian (Windows).
QByteArray renamed(QByteArray bytes, const QString& from, const QString& to) {
    bytes.replace(from.toLatin1(), to.toLatin1());
    bytes.replace(utf16be(from), utf16be(to));
    return bytes;
}

} // namespace

QString makeRenamedFamilies(const QString& parentDir, int families, const QStringList& fontFiles) {
    const QString folder = QStringLiteral("%1/renamed-%2").arg(parentDir).arg(families);
    const QString done = folder + QStringLiteral("/.complete");
    if (QFileInfo::exists(done))
        return folder;
    QDir(folder).removeRecursively();
    struct Source {
        QByteArray bytes;
        QString family;
    };
    QList<Source> sources;
    for (const QString& file : fontFiles) {
        QFile in(file);
        const QRawFont font(file, 12);
        if (in.open(QIODevice::ReadOnly) && font.isValid() && font.familyName().size() >= 6)
            sources += Source{in.readAll(), font.familyName()};
    }
    if (sources.isEmpty())
        qFatal("no font files to make a folder of families from");
    for (int i = 0; i < families; ++i) {
        const Source& source = sources[i % sources.size()];
        // "Garuda" becomes "Ga0042": unique, the same length, and still a name the catalogue carries.
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
        const QString name = source.family.left(source.family.size() - number.size()) + number;
        // A hundred files a folder, as a large delivery comes.
        const QString path = QStringLiteral("%1/%2/%3.ttf").arg(folder).arg(i / 100).arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        const QByteArray bytes = renamed(source.bytes, source.family, name);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    QFile mark(done);
    if (!mark.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(done));
    return folder;
}

QStringList scriptFixtureFonts() {
    return {QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne-Bold.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf")};
}
