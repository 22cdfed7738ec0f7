#pragma once
// The distribution's font files the font-file tests read, and a collection to read them from.

#include "support/TestCollection.h"

#include <QFile>
#include <QString>

namespace fixturefonts {

inline const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
inline const QString kLiberation = QStringLiteral("/usr/share/fonts/truetype/liberation2/");
inline const QString kTexGyre = QStringLiteral("/usr/share/texmf/fonts/opentype/public/tex-gyre/");
inline const QString kDevanagari =
    QStringLiteral("/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf");
inline const QString kArabic = QStringLiteral("/usr/share/fonts/truetype/kacst-one/KacstOne.ttf");
inline const QString kThai = QStringLiteral("/usr/share/fonts/truetype/tlwg/Garuda.ttf");

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies a font of the distribution into the collection as truetype/NAME; the collection path.
inline QString copyInto(TestCollection& collection, const QString& source, const QString& name) {
    const QByteArray bytes = bytesOf(source);
    if (bytes.isEmpty())
        return {};
    collection.writeFile(QStringLiteral("truetype/") + name, bytes);
    return collection.filePath(QStringLiteral("truetype/") + name);
}

} // namespace fixturefonts
