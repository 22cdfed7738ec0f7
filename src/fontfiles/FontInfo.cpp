#include "fontfiles/FontInfo.h"

#include "fontfiles/LicenceLine.h"
#include "fontfiles/LoadedFont.h"
#include "fontfiles/NameTable.h"

#include <QRawFont>

#include <algorithm>

namespace {

// The writing systems whose sample characters (Qt's sample text for each) are all in the font's
// character map. A font's own claims (the ranges of its OS/2 table) are not trusted: many fonts
// claim what they lack or leave out what they have, and Qt reads DejaVu's as none at all.
QList<QFontDatabase::WritingSystem> writingSystemsOf(const QRawFont& raw) {
    QList<QFontDatabase::WritingSystem> systems;
    for (int i = QFontDatabase::Latin; i < QFontDatabase::WritingSystemsCount; ++i) {
        const auto system = QFontDatabase::WritingSystem(i);
        if (system == QFontDatabase::Symbol || system == QFontDatabase::Other)
            continue;
        const QList<uint> sample = QFontDatabase::writingSystemSample(system).toUcs4();
        const bool covered =
            std::any_of(sample.begin(), sample.end(), [](uint c) { return !QChar::isSpace(c); }) &&
            std::all_of(sample.begin(), sample.end(),
                        [&](uint c) { return QChar::isSpace(c) || raw.supportsCharacter(char32_t(c)); });
        if (covered)
            systems.append(system);
    }
    return systems;
}

} // namespace

FontInfo readFontInfo(const FontFileBytes& file) {
    FontInfo info;
    if (!file.isRead()) {
        info.problem = file.problem;
        return info;
    }
    const std::optional<SfntDirectory> directory = SfntDirectory::read(file.bytes, &info.problem);
    if (!directory)
        return info;
    const NameTable names = NameTable::read(directory->table(file.bytes, sfntTag("name")));
    info.fullName = names.name(FontNameId::FullName);
    info.style = names.name(FontNameId::TypographicSubfamily);
    if (info.style.isEmpty())
        info.style = names.name(FontNameId::Subfamily);
    info.version = names.name(FontNameId::Version);
    info.designer = names.name(FontNameId::Designer);
    info.maker = names.name(FontNameId::Manufacturer);
    info.copyright = names.name(FontNameId::Copyright);
    const LicenceLine licence = licenceLine(names.name(FontNameId::LicenceDescription),
                                            names.name(FontNameId::LicenceUrl), info.copyright);
    info.licence = licence.line;
    info.licenceUrl = licence.url;
    info.outlines = directory->outlines();
    info.glyphCount = directory->glyphCount();
    // A file the details can read is one text can be drawn from: the same checks decide both.
    const LoadedFont font(file);
    if (!font.isValid()) {
        info.problem = font.problem();
        return info;
    }
    info.writingSystems = writingSystemsOf(font.rawFont(12));
    return info;
}
