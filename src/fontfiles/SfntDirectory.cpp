#include "fontfiles/SfntDirectory.h"

namespace {

constexpr quint32 kTrueTypeVersion = 0x00010000;
constexpr quint32 kHeadMagic = 0x5F0F3CF5;
// More tables than any real font has; a directory claiming more is damage.
constexpr int kMaxTables = 1024;

QString tagText(quint32 tag) {
    QString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((tag >> shift) & 0xff);
        text += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : QChar(u'?');
    }
    return text;
}

std::optional<SfntDirectory> fail(QString* problem, const QString& why) {
    if (problem)
        *problem = why;
    return std::nullopt;
}

// Whether one subtable of the character map lies wholly inside it.
bool hasReadableCharacterMap(const BigEndianBytes& cmap) {
    const auto count = cmap.u16(2);
    if (!count)
        return false;
    for (int i = 0; i < *count; ++i) {
        const auto offset = cmap.u32(4 + 8 * qint64(i) + 4);
        if (!offset)
            return false;
        const auto format = cmap.u16(*offset);
        if (!format)
            continue;
        std::optional<quint32> length;
        switch (*format) {
        case 0:
        case 2:
        case 4:
        case 6:
            if (const auto l = cmap.u16(*offset + 2))
                length = *l;
            break;
        case 8:
        case 10:
        case 12:
        case 13:
            length = cmap.u32(*offset + 4);
            break;
        case 14:
            length = cmap.u32(*offset + 2);
            break;
        default:
            break;
        }
        if (length && *length >= 6 && cmap.contains(*offset, *length))
            return true;
    }
    return false;
}

} // namespace

std::optional<SfntDirectory> SfntDirectory::read(QByteArrayView bytes, QString* problem) {
    const BigEndianBytes file(bytes);
    SfntDirectory directory;
    const auto signature = file.u32(0);
    if (!signature)
        return fail(problem, QStringLiteral("too short for a font file"));
    if (*signature == sfntTag("ttcf")) {
        const auto fonts = file.u32(8);
        const auto first = file.u32(12);
        if (!fonts || *fonts == 0 || !first)
            return fail(problem, QStringLiteral("a font collection without fonts"));
        directory.fFaceOffset = *first;
    }
    const qint64 face = directory.fFaceOffset;
    const auto version = file.u32(face);
    if (!version ||
        (*version != kTrueTypeVersion && *version != sfntTag("true") && *version != sfntTag("OTTO")))
        return fail(problem, QStringLiteral("no TrueType or OpenType font"));
    const auto tableCount = file.u16(face + 4);
    if (!tableCount || *tableCount == 0 || *tableCount > kMaxTables ||
        !file.contains(face + 12, 16 * qint64(*tableCount)))
        return fail(problem, QStringLiteral("the table directory is damaged"));
    for (int i = 0; i < *tableCount; ++i) {
        const qint64 record = face + 12 + 16 * qint64(i);
        const quint32 tag = *file.u32(record);
        const quint32 offset = *file.u32(record + 8);
        const quint32 length = *file.u32(record + 12);
        if (!file.contains(offset, length))
            return fail(problem, QStringLiteral("the table '%1' lies outside the file").arg(tagText(tag)));
        directory.fTables.insert(tag, Table{offset, length}); // a tag listed twice: the last counts
    }

    const BigEndianBytes head(directory.table(bytes, sfntTag("head")));
    const auto magic = head.u32(12);
    const auto unitsPerEm = head.u16(18);
    const auto locaFormat = head.s16(50);
    if (!magic || *magic != kHeadMagic || !unitsPerEm || *unitsPerEm < 16 || *unitsPerEm > 16384 ||
        !locaFormat || (*locaFormat != 0 && *locaFormat != 1))
        return fail(problem, QStringLiteral("the font header is missing or damaged"));
    directory.fUnitsPerEm = *unitsPerEm;

    // Version 0.5 (PostScript outlines) holds only the count; 1.0 (TrueType) is 32 bytes long.
    const BigEndianBytes maxp(directory.table(bytes, sfntTag("maxp")));
    const auto maxpVersion = maxp.u32(0);
    const auto glyphs = maxp.u16(4);
    if (!maxpVersion || !glyphs || *glyphs == 0 ||
        !(*maxpVersion == 0x00005000 || (*maxpVersion == 0x00010000 && maxp.size() >= 32)))
        return fail(problem, QStringLiteral("the glyph count is missing"));
    directory.fGlyphCount = *glyphs;

    const BigEndianBytes hhea(directory.table(bytes, sfntTag("hhea")));
    const auto metrics = hhea.u16(34);
    const qsizetype hmtx = directory.table(bytes, sfntTag("hmtx")).size();
    if (!metrics || *metrics == 0 || hmtx < 4 * qint64(std::min<int>(*metrics, *glyphs)))
        return fail(problem, QStringLiteral("the horizontal metrics are missing or damaged"));

    if (!hasReadableCharacterMap(BigEndianBytes(directory.table(bytes, sfntTag("cmap")))))
        return fail(problem, QStringLiteral("the character map is missing or damaged"));

    if (!directory.table(bytes, sfntTag("CFF ")).isEmpty() ||
        !directory.table(bytes, sfntTag("CFF2")).isEmpty()) {
        directory.fOutlines = FontOutlines::PostScript;
    } else {
        const BigEndianBytes loca(directory.table(bytes, sfntTag("loca")));
        const qint64 glyf = directory.table(bytes, sfntTag("glyf")).size();
        const bool longOffsets = *locaFormat == 1;
        if (!directory.hasTable(sfntTag("glyf")) ||
            !loca.contains(0, (qint64(*glyphs) + 1) * (longOffsets ? 4 : 2)))
            return fail(problem, QStringLiteral("the font has no outlines"));
        for (int i = 0; i <= *glyphs; ++i) {
            const qint64 at =
                longOffsets ? qint64(*loca.u32(4 * qint64(i))) : 2 * qint64(*loca.u16(2 * qint64(i)));
            if (at > glyf)
                return fail(problem, QStringLiteral("a glyph lies outside the glyph table"));
        }
        directory.fOutlines = FontOutlines::TrueType;
    }
    return directory;
}

QByteArrayView SfntDirectory::table(QByteArrayView file, quint32 tag) const {
    const auto found = fTables.constFind(tag);
    if (found == fTables.cend())
        return {};
    return BigEndianBytes(file).slice(found->offset, found->length);
}
