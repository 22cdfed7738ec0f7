#include "support/RenamedFont.h"

#include <QFile>

QByteArray renamedFont(const QString& file, const QString& from, const QString& to) {
    QFile in(file);
    QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    const auto utf16be = [](const QString& text) {
        QByteArray out;
        for (QChar c : text) {
            out += char(c.unicode() >> 8);
            out += char(c.unicode() & 0xff);
        }
        return out;
    };
    bytes.replace(from.toLatin1(), to.toLatin1());
    bytes.replace(utf16be(from), utf16be(to));
    return bytes;
}
