#pragma once
// A copy of a real font file whose family names another family: how tests make fonts whose names
// a collection must refuse or must tell apart.

#include <QByteArray>
#include <QString>

// The bytes of `file` with every `from` in its names changed to `to` (of the same length, so that
// no offset in the file moves): the name table holds them in Latin-1 and in UTF-16 big-endian.
QByteArray renamedFont(const QString& file, const QString& from, const QString& to);
