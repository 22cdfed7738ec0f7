#include "fontfiles/NameTable.h"

#include "fontfiles/BigEndianBytes.h"

namespace {

constexpr quint16 kUnicodePlatform = 0;
constexpr quint16 kMacintoshPlatform = 1;
constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kWindowsEnglishUs = 0x0409;
// Longer than any name a font carries for the details; a licence text of a few pages fits.
constexpr qsizetype kMaxNameLength = 32 * 1024;

// The upper half of Mac OS Roman, the encoding of the old Macintosh records.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

QString utf16BigEndian(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((quint8(bytes[i]) << 8) | quint8(bytes[i + 1])));
    return text;
}

QString macRoman(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        text += b < 0x80 ? QChar(char16_t(b)) : QChar(kMacRomanHigh[b - 0x80]);
    }
    return text;
}

// How good a record is for the details (lower is better); 0 when its encoding is not read.
int rankOf(quint16 platform, quint16 encoding, quint16 language) {
    const bool english = (language & 0xff) == 0x09;
    switch (platform) {
    case kWindowsPlatform:
        if (encoding != 0 && encoding != 1 && encoding != 10)
            return 0;
        return language == kWindowsEnglishUs ? 1 : english ? 2 : 4;
    case kUnicodePlatform:
        return 3;
    case kMacintoshPlatform:
        return encoding == 0 ? (language == 0 ? 5 : 6) : 0;
    default:
        return 0;
    }
}

// A name as the details show it: control characters (line breaks of a licence text included)
// become spaces, lone surrogates go, and space at either end is dropped.
QString cleaned(const QString& raw) {
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size() && text.size() < kMaxNameLength; ++i) {
        const QChar c = raw[i];
        if (c.isHighSurrogate() && i + 1 < raw.size() && raw[i + 1].isLowSurrogate()) {
            text += c;
            text += raw[++i];
        } else if (c.isSurrogate()) {
            continue;
        } else if (c.category() == QChar::Other_Control) {
            if (!text.endsWith(u' '))
                text += u' ';
        } else {
            text += c;
        }
    }
    return text.trimmed();
}

} // namespace

NameTable NameTable::read(QByteArrayView bytes) {
    const BigEndianBytes table(bytes);
    NameTable names;
    const auto count = table.u16(2);
    const auto stringsAt = table.u16(4);
    if (!count || !stringsAt)
        return names;
    for (int i = 0; i < *count; ++i) {
        const qint64 record = 6 + 12 * qint64(i);
        if (!table.contains(record, 12))
            break;
        const quint16 platform = *table.u16(record);
        const quint16 encoding = *table.u16(record + 2);
        const quint16 language = *table.u16(record + 4);
        const quint16 id = *table.u16(record + 6);
        const quint16 length = *table.u16(record + 8);
        const quint16 offset = *table.u16(record + 10);
        const int rank = rankOf(platform, encoding, language);
        if (rank == 0)
            continue;
        const auto present = names.fNames.constFind(id);
        if (present != names.fNames.cend() && present->rank <= rank)
            continue;
        const QByteArrayView raw = table.slice(qint64(*stringsAt) + offset, length);
        if (raw.size() != length)
            continue;
        const QString text = cleaned(platform == kMacintoshPlatform ? macRoman(raw) : utf16BigEndian(raw));
        if (!text.isEmpty())
            names.fNames.insert(id, Chosen{text, rank});
    }
    return names;
}
