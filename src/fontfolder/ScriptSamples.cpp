#include "fontfolder/ScriptSamples.h"

namespace {

using WS = QFontDatabase::WritingSystem;

QStringList words(std::initializer_list<const char16_t*> list) {
    QStringList out;
    for (const char16_t* s : list)
        out += QString::fromUtf16(s);
    return out;
}

} // namespace

const QList<ScriptSample>& scriptSamples() {
    static const QList<ScriptSample> samples = {
        {QChar::Script_Greek,
         words({u"Greek"}),
         words({u"Ελληνικά"}),
         words({u"Αα Ββ Γγ Δδ Ωω"}),
         {},
         WS::Greek},
        {QChar::Script_Cyrillic,
         words({u"Cyrillic"}),
         words({u"Кириллица"}),
         words({u"Аа Бб Вв Гг Жж Яя"}),
         {},
         WS::Cyrillic},
        {QChar::Script_Armenian,
         words({u"Armenian"}),
         words({u"Հայերեն"}),
         words({u"Աա Բբ Գգ Դդ"}),
         {},
         WS::Armenian},
        {QChar::Script_Hebrew, words({u"Hebrew"}), words({u"עברית"}), words({u"אבגדהוזח"}), {}, WS::Hebrew},
        {QChar::Script_Arabic,
         words({u"Arabic", u"Naskh", u"Kufi", u"Nastaliq", u"Urdu", u"Persian", u"Farsi"}),
         words({u"أبجد هوز حطي", u"ابجد هوز حطي"}), words({u"ابتثجحخ"}), QString::fromUtf16(u"٠١٢٣٤٥٦٧٨٩"),
         WS::Arabic},
        {QChar::Script_Devanagari, words({u"Devanagari", u"Hindi", u"Marathi", u"Nepali", u"Sanskrit"}),
         words({u"देवनागरी"}), words({u"अआइई कखगघ"}), QString::fromUtf16(u"०१२३४५६७८९"), WS::Devanagari},
        {QChar::Script_Bengali, words({u"Bengali", u"Bangla"}), words({u"বাংলা"}), words({u"অআইঈ কখগঘ"}),
         QString::fromUtf16(u"০১২৩৪৫৬৭৮৯"), WS::Bengali},
        {QChar::Script_Gurmukhi, words({u"Gurmukhi", u"Punjabi"}), words({u"ਗੁਰਮੁਖੀ"}), words({u"ੳਅੲਸਹ ਕਖਗਘ"}),
         QString::fromUtf16(u"੦੧੨੩੪੫੬੭੮੯"), WS::Gurmukhi},
        {QChar::Script_Gujarati, words({u"Gujarati"}), words({u"ગુજરાતી"}), words({u"અઆઇઈ કખગઘ"}),
         QString::fromUtf16(u"૦૧૨૩૪૫૬૭૮૯"), WS::Gujarati},
        {QChar::Script_Oriya, words({u"Oriya", u"Odia"}), words({u"ଓଡ଼ିଆ"}), words({u"ଅଆଇଈ କଖଗଘ"}),
         QString::fromUtf16(u"୦୧୨୩୪୫୬୭୮୯"), WS::Oriya},
        {QChar::Script_Tamil, words({u"Tamil"}), words({u"தமிழ்"}), words({u"அஆஇஈ கஙசஞ"}),
         QString::fromUtf16(u"௦௧௨௩௪௫௬௭௮௯"), WS::Tamil},
        {QChar::Script_Telugu, words({u"Telugu"}), words({u"తెలుగు"}), words({u"అఆఇఈ కఖగఘ"}),
         QString::fromUtf16(u"౦౧౨౩౪౫౬౭౮౯"), WS::Telugu},
        {QChar::Script_Kannada, words({u"Kannada"}), words({u"ಕನ್ನಡ"}), words({u"ಅಆಇಈ ಕಖಗಘ"}),
         QString::fromUtf16(u"೦೧೨೩೪೫೬೭೮೯"), WS::Kannada},
        {QChar::Script_Malayalam, words({u"Malayalam"}), words({u"മലയാളം"}), words({u"അആഇഈ കഖഗഘ"}),
         QString::fromUtf16(u"൦൧൨൩൪൫൬൭൮൯"), WS::Malayalam},
        {QChar::Script_Sinhala,
         words({u"Sinhala"}),
         words({u"සිංහල"}),
         words({u"අආඇඈ කඛගඝ"}),
         {},
         WS::Sinhala},
        {QChar::Script_Thai, words({u"Thai"}), words({u"ภาษาไทย"}), words({u"กขฃคฅฆง"}),
         QString::fromUtf16(u"๐๑๒๓๔๕๖๗๘๙"), WS::Thai},
        {QChar::Script_Lao, words({u"Lao"}), words({u"ພາສາລາວ"}), words({u"ກຂຄງຈສຊ"}),
         QString::fromUtf16(u"໐໑໒໓໔໕໖໗໘໙"), WS::Lao},
        {QChar::Script_Tibetan, words({u"Tibetan"}), words({u"བོད་ཡིག"}), words({u"ཀཁགངཅཆཇཉ"}),
         QString::fromUtf16(u"༠༡༢༣༤༥༦༧༨༩"), WS::Tibetan},
        {QChar::Script_Myanmar, words({u"Myanmar", u"Burmese"}), words({u"မြန်မာ"}), words({u"ကခဂဃင"}),
         QString::fromUtf16(u"၀၁၂၃၄၅၆၇၈၉"), WS::Myanmar},
        {QChar::Script_Georgian,
         words({u"Georgian"}),
         words({u"ქართული"}),
         words({u"აბგდევზთ"}),
         {},
         WS::Georgian},
        {QChar::Script_Khmer, words({u"Khmer"}), words({u"ភាសាខ្មែរ"}), words({u"កខគឃង"}),
         QString::fromUtf16(u"០១២៣៤៥៦៧៨៩"), WS::Khmer},
        {QChar::Script_Ethiopic,
         words({u"Ethiopic", u"Ethiopian", u"Amharic", u"Geez"}),
         words({u"ግዕዝ"}),
         words({u"ሀሁሂሃሄህሆ"}),
         {},
         WS::Any},
        {QChar::Script_Cherokee, words({u"Cherokee"}), words({u"ᏣᎳᎩ"}), words({u"ᎠᎡᎢᎣᎤᎥ"}), {}, WS::Any},
        {QChar::Script_CanadianAboriginal,
         words({u"Aboriginal", u"Syllabics", u"Inuktitut"}),
         words({u"ᐃᓄᒃᑎᑐᑦ"}),
         words({u"ᐁᐃᐅᐊ ᐯᐱᐳᐸ"}),
         {},
         WS::Any},
        {QChar::Script_Hiragana,
         words({u"JP", u"Japanese", u"Mincho"}),
         words({u"いろはにほへと"}),
         words({u"あいうえお アイウエオ", u"あいうえお"}),
         {},
         WS::Japanese},
        {QChar::Script_Hangul,
         words({u"KR", u"Korean", u"Hangul"}),
         words({u"한국어"}),
         words({u"가나다라마바사"}),
         {},
         WS::Korean},
        {QChar::Script_Han,
         words({u"CJK", u"SC", u"TC", u"HK", u"Chinese"}),
         words({u"永和九年"}),
         words({u"天地玄黄 宇宙洪荒", u"天地玄黃 宇宙洪荒", u"天地玄黄", u"天地玄黃"}),
         {},
         WS::SimplifiedChinese},
    };
    return samples;
}

const ScriptSample* scriptSample(QChar::Script script) {
    for (const ScriptSample& s : scriptSamples())
        if (s.script == script)
            return &s;
    return nullptr;
}

const QList<SymbolSample>& symbolSamples() {
    static const QList<SymbolSample> samples = {
        {words({u"𝄞 𝄢 𝄡 ♩ ♪ ♫ ♬", u"♭ ♮ ♯ 𝄐 𝄽 𝄾 𝄿 𝅝"})},
        {words({u"∀ ∂ ∃ ∇ ∈ ∑ √ ∞", u"∫ ∮ ≈ ≠ ≡ ≤ ≥ ⊂ ⊃ ⊕"})},
        {words({u"☀ ☁ ☂ ☎ ✂ ✈ ✉ ✎", u"✓ ✗ ★ ☆ ♠ ♣ ♥ ♦ ☺ ☯"})},
        {words({u"← ↑ → ↓ ↔ ⇐ ⇒ ⇔", u"■ □ ▲ △ ● ○ ◆ ◇ ▶ ◀"})},
    };
    return samples;
}

const QStringList& latinLetterGroups() {
    static const QStringList groups = words({u"AaBbCc", u"Ää", u"Öö", u"Üü", u"ß"});
    return groups;
}

const QStringList& latinSignGroups() {
    static const QStringList groups = words({u"0123456789", u"!?&"});
    return groups;
}
