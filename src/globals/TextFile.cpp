#include "globals/GlobalsLog.h"
#include "globals/Windows1252.h"
#include "globals/globals.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

enum class Utf16Order { LittleEndian, BigEndian };

// An odd trailing byte cannot form a code unit and is dropped; unpaired surrogates stay as they
// are, since every later step treats the text as plain code units.
QString decodeUtf16(QByteArrayView bytes, Utf16Order order) {
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (order == Utf16Order::LittleEndian)
        qFromLittleEndian<char16_t>(bytes.data(), units, text.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), units, text.data());
    return text;
}

bool startsWith(QByteArrayView bytes, QByteArrayView mark) {
    return bytes.size() >= mark.size() && bytes.first(mark.size()) == mark;
}

} // namespace

TextFileError::TextFileError(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(fileName, reason).toStdString()), fFileName(fileName),
      fReason(reason) {}

QString decodeText(const QByteArray& bytes) {
    const QByteArrayView view(bytes);
    QString text;
    if (startsWith(view, "\xEF\xBB\xBF"))
        text = QString::fromUtf8(view.sliced(3)); // invalid sequences become U+FFFD
    else if (startsWith(view, "\xFF\xFE"))
        text = decodeUtf16(view.sliced(2), Utf16Order::LittleEndian);
    else if (startsWith(view, "\xFE\xFF"))
        text = decodeUtf16(view.sliced(2), Utf16Order::BigEndian);
    else
        text = decodeWindows1252(view);

    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QString readTextFileContents(const QString& fileName) {
    const QString path = findCollectionFile(fileName);
    const QFileInfo info(path);
    // Only a regular file is opened: a directory cannot be read, and opening a FIFO or a device
    // could block the program for good.
    if (!info.exists())
        throw TextFileError(fileName, QStringLiteral("file not found"));
    if (!info.isFile())
        throw TextFileError(fileName, QStringLiteral("not a regular file"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TextFileError(fileName, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TextFileError(fileName, file.errorString());
    qCDebug(lcGlobals) << "read" << path << bytes.size() << "bytes";
    return decodeText(bytes);
}

QStringList readTextFile(const QString& fileName) {
    return splitLines(readTextFileContents(fileName));
}
