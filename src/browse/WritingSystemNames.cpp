#include "browse/WritingSystemNames.h"

#include <QCoreApplication>

namespace {

struct Name {
    QFontDatabase::WritingSystem system;
    const char* text;
};

// Translated when asked for, so that the language installed at that moment gives them.
const Name kNames[] = {
    {QFontDatabase::Latin, QT_TRANSLATE_NOOP("WritingSystemNames", "Latin")},
    {QFontDatabase::Greek, QT_TRANSLATE_NOOP("WritingSystemNames", "Greek")},
    {QFontDatabase::Cyrillic, QT_TRANSLATE_NOOP("WritingSystemNames", "Cyrillic")},
    {QFontDatabase::Armenian, QT_TRANSLATE_NOOP("WritingSystemNames", "Armenian")},
    {QFontDatabase::Hebrew, QT_TRANSLATE_NOOP("WritingSystemNames", "Hebrew")},
    {QFontDatabase::Arabic, QT_TRANSLATE_NOOP("WritingSystemNames", "Arabic")},
    {QFontDatabase::Syriac, QT_TRANSLATE_NOOP("WritingSystemNames", "Syriac")},
    {QFontDatabase::Thaana, QT_TRANSLATE_NOOP("WritingSystemNames", "Thaana")},
    {QFontDatabase::Devanagari, QT_TRANSLATE_NOOP("WritingSystemNames", "Devanagari")},
    {QFontDatabase::Bengali, QT_TRANSLATE_NOOP("WritingSystemNames", "Bengali")},
    {QFontDatabase::Gurmukhi, QT_TRANSLATE_NOOP("WritingSystemNames", "Gurmukhi")},
    {QFontDatabase::Gujarati, QT_TRANSLATE_NOOP("WritingSystemNames", "Gujarati")},
    {QFontDatabase::Oriya, QT_TRANSLATE_NOOP("WritingSystemNames", "Oriya")},
    {QFontDatabase::Tamil, QT_TRANSLATE_NOOP("WritingSystemNames", "Tamil")},
    {QFontDatabase::Telugu, QT_TRANSLATE_NOOP("WritingSystemNames", "Telugu")},
    {QFontDatabase::Kannada, QT_TRANSLATE_NOOP("WritingSystemNames", "Kannada")},
    {QFontDatabase::Malayalam, QT_TRANSLATE_NOOP("WritingSystemNames", "Malayalam")},
    {QFontDatabase::Sinhala, QT_TRANSLATE_NOOP("WritingSystemNames", "Sinhala")},
    {QFontDatabase::Thai, QT_TRANSLATE_NOOP("WritingSystemNames", "Thai")},
    {QFontDatabase::Lao, QT_TRANSLATE_NOOP("WritingSystemNames", "Lao")},
    {QFontDatabase::Tibetan, QT_TRANSLATE_NOOP("WritingSystemNames", "Tibetan")},
    {QFontDatabase::Myanmar, QT_TRANSLATE_NOOP("WritingSystemNames", "Myanmar")},
    {QFontDatabase::Georgian, QT_TRANSLATE_NOOP("WritingSystemNames", "Georgian")},
    {QFontDatabase::Khmer, QT_TRANSLATE_NOOP("WritingSystemNames", "Khmer")},
    {QFontDatabase::SimplifiedChinese, QT_TRANSLATE_NOOP("WritingSystemNames", "Simplified Chinese")},
    {QFontDatabase::TraditionalChinese, QT_TRANSLATE_NOOP("WritingSystemNames", "Traditional Chinese")},
    {QFontDatabase::Japanese, QT_TRANSLATE_NOOP("WritingSystemNames", "Japanese")},
    {QFontDatabase::Korean, QT_TRANSLATE_NOOP("WritingSystemNames", "Korean")},
    {QFontDatabase::Vietnamese, QT_TRANSLATE_NOOP("WritingSystemNames", "Vietnamese")},
    {QFontDatabase::Symbol, QT_TRANSLATE_NOOP("WritingSystemNames", "Symbols")},
    {QFontDatabase::Ogham, QT_TRANSLATE_NOOP("WritingSystemNames", "Ogham")},
    {QFontDatabase::Runic, QT_TRANSLATE_NOOP("WritingSystemNames", "Runic")},
    {QFontDatabase::Nko, QT_TRANSLATE_NOOP("WritingSystemNames", "N'Ko")},
};
static_assert(std::size(kNames) == QFontDatabase::WritingSystemsCount - 1, "a name for every system");

} // namespace

QString writingSystemName(QFontDatabase::WritingSystem system) {
    for (const Name& name : kNames) {
        if (name.system == system)
            return QCoreApplication::translate("WritingSystemNames", name.text);
    }
    return {};
}
