#include "collection/CollectionFile.h"
#include "collection/CollectionLog.h"
#include "collection/Windows1252.h"
#include "collection/globals.h"

#include <QCoreApplication>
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

QString tooLarge() {
    return QCoreApplication::translate("TextFile", "larger than %1 MiB").arg(kMaxTextFileBytes >> 20);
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
    CollectionFile file(findCollectionFile(fileName));
    if (!file.openForReading())
        throw TextFileError(fileName, file.problem());
    const qint64 size = file.size();
    if (size > kMaxTextFileBytes)
        throw TextFileError(fileName, tooLarge());

    // Read to its end, which may not be where its size said (the file changed, or it is one of
    // the files whose size says nothing), but never beyond the limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    char chunk[1 << 16];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw TextFileError(fileName, file.problem().isEmpty() ? file.errorString() : file.problem());
        if (n == 0)
            break;
        if (bytes.size() + n > kMaxTextFileBytes)
            throw TextFileError(fileName, tooLarge());
        bytes.append(chunk, qsizetype(n));
    }
    qCDebug(lcCollection) << "read" << file.fileName() << bytes.size() << "bytes";
    return decodeText(bytes);
}

QStringList readTextFile(const QString& fileName) {
    return splitLines(readTextFileContents(fileName));
}
