#include "fontfolder/PreviewText.h"

#include "fontfolder/ScriptSamples.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Fewer letters than this are accents on a font made for something else (a few Latin letters
// in a Thai font's punctuation set, a Greek mu in a symbol font).
constexpr int kMinLetters = 10;
// A font that covers Latin and one other script counts as made for that script when it has at
// least a fifth as many letters of it as of Latin (Thai and Devanagari fonts with a Latin
// companion), not when the script is a small supplement (the Hebrew of a Latin office font).
constexpr int kOwnScriptShare = 5;

constexpr int kRunLetters = 8;
constexpr int kRunPairs = 4;
constexpr int kRunSymbols = 8;

bool isLetter(QChar::Category category) {
    return category == QChar::Letter_Uppercase || category == QChar::Letter_Lowercase ||
           category == QChar::Letter_Titlecase || category == QChar::Letter_Other;
}

bool isSymbol(QChar::Category category) {
    return category == QChar::Symbol_Math || category == QChar::Symbol_Other ||
           category == QChar::Number_Other || category == QChar::Other_PrivateUse;
}

bool isScript(QChar::Script script) {
    return script != QChar::Script_Common && script != QChar::Script_Inherited &&
           script != QChar::Script_Unknown;
}

// How many letters of each script and how many symbols the font has.
struct Census {
    QHash<int, int> letters;
    int symbols = 0;

    int lettersOf(QChar::Script script) const { return letters.value(int(script)); }
};

Census takeCensus(const CharacterSet& characters) {
    Census census;
    characters.forEach([&](char32_t c) {
        const QChar::Category category = QChar::category(c);
        if (isLetter(category)) {
            const QChar::Script script = QChar::script(c);
            if (isScript(script))
                ++census.letters[int(script)];
        } else if (isSymbol(category) && c >= 0x100) {
            ++census.symbols;
        }
    });
    return census;
}

// The script a family name names ("Noto Sans Thai", "Lohit Devanagari"), when the font has it.
QChar::Script namedScript(const QString& familyName, const Census& census) {
    static const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    const QStringList nameWords = familyName.split(wordBreak, Qt::SkipEmptyParts);
    for (const ScriptSample& sample : scriptSamples()) {
        if (census.lettersOf(sample.script) < kMinLetters)
            continue;
        for (const QString& word : sample.nameWords)
            if (nameWords.contains(word, Qt::CaseInsensitive))
                return sample.script;
    }
    return QChar::Script_Unknown;
}

// The text with its blanks in a form the font has: the blank itself, the ideographic space, or
// none at all.
QString withFontSpaces(QString text, const CharacterSet& characters) {
    if (!text.contains(u' ') || characters.contains(U' '))
        return text;
    if (characters.contains(U'\u3000'))
        return text.replace(u' ', QChar(0x3000));
    return text.remove(u' ');
}

QString firstCovered(const QStringList& alternatives, const CharacterSet& characters) {
    for (const QString& text : alternatives) {
        const QString fitted = withFontSpaces(text, characters);
        if (characters.covers(fitted))
            return fitted;
    }
    return {};
}

QString joinCovered(const QStringList& groups, const CharacterSet& characters) {
    QStringList kept;
    for (const QString& group : groups)
        if (characters.covers(group))
            kept += group;
    return withFontSpaces(kept.join(u' '), characters);
}

QString fromUcs4(const QList<char32_t>& codePoints) {
    return QString::fromUcs4(codePoints.constData(), codePoints.size());
}

// Units of a script's letters in code point order: an upper-case letter with its lower-case
// partner ("Aa") where the script has case, single letters otherwise.
QStringList letterUnits(const CharacterSet& characters, QChar::Script script) {
    QStringList units;
    characters.forEach([&](char32_t c) {
        const QChar::Category category = QChar::category(c);
        if (!isLetter(category) || QChar::script(c) != script)
            return;
        if (category == QChar::Letter_Uppercase) {
            const char32_t lower = QChar::toLower(c);
            units += lower != c && characters.contains(lower) ? fromUcs4({c, lower}) : fromUcs4({c});
        } else if (category == QChar::Letter_Lowercase) {
            const char32_t upper = QChar::toUpper(c);
            if (upper == c || !characters.contains(upper) || QChar::toLower(upper) != c)
                units += fromUcs4({c});
        } else {
            units += fromUcs4({c});
        }
    });
    return units;
}

// Pairs stand apart ("Aa Bb Cc"); single letters go in groups of four ("ᚠᚡᚢᚣ ᚤᚥᚦᚧ").
QString unitLine(const QStringList& units, const CharacterSet& characters) {
    QStringList groups;
    QString group;
    for (const QString& unit : units) {
        if (unit.toUcs4().size() > 1) {
            if (!group.isEmpty())
                groups += std::exchange(group, QString());
            groups += unit;
            continue;
        }
        group += unit;
        if (group.toUcs4().size() == 4)
            groups += std::exchange(group, QString());
    }
    if (!group.isEmpty())
        groups += group;
    return withFontSpaces(groups.join(u' '), characters);
}

QString scriptDigits(const CharacterSet& characters, QChar::Script script) {
    QList<char32_t> digits;
    characters.forEach([&](char32_t c) {
        if (digits.size() < 10 && QChar::category(c) == QChar::Number_DecimalDigit &&
            QChar::script(c) == script)
            digits += c;
    });
    return digits.size() >= 5 ? fromUcs4(digits) : QString();
}

// A run of the script's own letters as the font has them.
PreviewText letterRun(const CharacterSet& characters, QChar::Script script) {
    const QStringList units = letterUnits(characters, script);
    if (units.isEmpty())
        return {};
    const bool paired =
        std::any_of(units.begin(), units.end(), [](const QString& u) { return u.toUcs4().size() > 1; });
    const qsizetype first = paired ? kRunPairs : kRunLetters;
    PreviewText text;
    text.lines += unitLine(units.mid(0, first), characters);
    QString second = scriptDigits(characters, script);
    if (second.isEmpty() && units.size() > first)
        second = unitLine(units.mid(first, paired ? kRunPairs + 1 : kRunLetters + 2), characters);
    if (!second.isEmpty())
        text.lines += second;
    return text;
}

PreviewText latinSample(const CharacterSet& characters) {
    if (!characters.covers(latinLetterGroups().front()))
        return {};
    PreviewText text;
    text.lines += joinCovered(latinLetterGroups(), characters);
    const QString signs = joinCovered(latinSignGroups(), characters);
    if (!signs.isEmpty())
        text.lines += signs;
    return text;
}

// Our sample for the script, else Qt's, else a run of the font's letters of it.
PreviewText scriptSampleText(const CharacterSet& characters, QChar::Script script) {
    if (script == QChar::Script_Latin) {
        const PreviewText latin = latinSample(characters);
        return latin.lines.isEmpty() ? letterRun(characters, script) : latin;
    }
    const ScriptSample* sample = scriptSample(script);
    if (!sample)
        return letterRun(characters, script);

    QString word = firstCovered(sample->words, characters);
    QString letters = firstCovered(sample->letters, characters);
    const QString digits = characters.covers(sample->digits) ? sample->digits : QString();
    if (word.isEmpty() && letters.isEmpty() && sample->writingSystem != QFontDatabase::Any)
        word = firstCovered({QFontDatabase::writingSystemSample(sample->writingSystem)}, characters);
    if (word.isEmpty())
        word = std::exchange(letters, QString());
    if (word.isEmpty())
        return letterRun(characters, script);

    PreviewText text;
    text.lines += word;
    // A second line like the Latin digits line: the script's digits, else the start of its alphabet.
    const QString second = digits.isEmpty() ? letters : digits;
    if (!second.isEmpty())
        text.lines += second;
    return text;
}

// The symbol sample the font has most of, made of the symbols it has.
PreviewText symbolSampleText(const CharacterSet& characters) {
    constexpr int kMinPerLine = 4;
    PreviewText best;
    qsizetype bestCount = 0;
    for (const SymbolSample& sample : symbolSamples()) {
        PreviewText text;
        qsizetype count = 0;
        for (const QString& line : sample.lines) {
            const QStringList kept = [&] {
                QStringList out;
                for (const QString& symbol : line.split(u' '))
                    if (characters.covers(symbol))
                        out += symbol;
                return out;
            }();
            if (kept.size() < kMinPerLine)
                continue;
            text.lines += withFontSpaces(kept.join(u' '), characters);
            count += kept.size();
        }
        if (count > bestCount && count >= 2 * kMinPerLine) {
            best = text;
            bestCount = count;
        }
    }
    return best;
}

// Evenly spread picks from the page (256 code points) that holds most of the font's symbols, and
// from the next fullest page.
PreviewText symbolRun(const CharacterSet& characters) {
    QMap<char32_t, QList<char32_t>> pages;
    characters.forEach([&](char32_t c) {
        if (c >= 0x100 && isSymbol(QChar::category(c)))
            pages[c >> 8] += c;
    });
    // Private-use pages last: a font's own code points say less about it than standard symbols do
    // (and symbol fonts often keep copies of those there), unless it has nothing else.
    const auto isPrivate = [](const QList<char32_t>& page) {
        return QChar::category(page.front()) == QChar::Other_PrivateUse;
    };
    QList<QList<char32_t>> byFullness = pages.values();
    std::stable_sort(byFullness.begin(), byFullness.end(), [&](const auto& a, const auto& b) {
        const bool aShort = isPrivate(a) || a.size() < kRunSymbols;
        const bool bShort = isPrivate(b) || b.size() < kRunSymbols;
        return aShort != bShort ? !aShort : a.size() > b.size();
    });
    const auto spread = [](const QList<char32_t>& symbols, qsizetype count) {
        QList<char32_t> picked;
        count = std::min(count, symbols.size());
        for (qsizetype i = 0; i < count; ++i)
            picked += symbols[i * symbols.size() / count];
        return picked;
    };
    const auto line = [&](const QList<char32_t>& symbols) {
        QStringList parts;
        for (char32_t c : symbols)
            parts += fromUcs4({c});
        return withFontSpaces(parts.join(u' '), characters);
    };
    PreviewText text;
    if (byFullness.isEmpty())
        return text;
    text.lines += line(spread(byFullness[0], kRunSymbols));
    if (byFullness.size() > 1 && byFullness[1].size() >= 5)
        text.lines += line(spread(byFullness[1], kRunSymbols + 2));
    else if (byFullness[0].size() > 2 * kRunSymbols)
        text.lines += line(spread(byFullness[0].mid(1), kRunSymbols + 2));
    return text;
}

// Whatever visible characters the font has, for a font that has neither letters nor symbols of
// note (digits only, punctuation only).
PreviewText anyRun(const CharacterSet& characters) {
    QList<char32_t> picked;
    characters.forEach([&](char32_t c) {
        const QChar::Category category = QChar::category(c);
        const bool visible = category != QChar::Separator_Space && category != QChar::Other_Control &&
                             category != QChar::Other_Format && category != QChar::Mark_NonSpacing &&
                             category != QChar::Mark_Enclosing && category != QChar::Other_NotAssigned &&
                             category != QChar::Other_Surrogate;
        if (visible && picked.size() < 12)
            picked += c;
    });
    PreviewText text;
    if (!picked.isEmpty())
        text.lines += fromUcs4(picked);
    return text;
}

QChar::Script mostLetters(const Census& census) {
    QChar::Script best = QChar::Script_Unknown;
    int bestCount = 0;
    for (auto it = census.letters.cbegin(); it != census.letters.cend(); ++it) {
        if (it.value() > bestCount || (it.value() == bestCount && it.key() < int(best))) {
            best = QChar::Script(it.key());
            bestCount = it.value();
        }
    }
    return best;
}

enum class Choice { Script, Symbols };

} // namespace

QList<PreviewText> previewCandidates(const CharacterSet& characters, const QString& familyName) {
    const Census census = takeCensus(characters);
    const QChar::Script named = namedScript(familyName, census);
    const bool latinCovered = characters.covers(latinLetterGroups().join(u' '));

    Choice choice = Choice::Script;
    QChar::Script own = QChar::Script_Latin;
    if (latinCovered) {
        if (named != QChar::Script_Unknown) {
            own = named;
        } else {
            QList<QChar::Script> others;
            for (auto it = census.letters.cbegin(); it != census.letters.cend(); ++it) {
                const auto script = QChar::Script(it.key());
                if (it.value() >= kMinLetters && script != QChar::Script_Latin &&
                    script != QChar::Script_Greek && script != QChar::Script_Cyrillic)
                    others += script;
            }
            if (others.size() == 1 &&
                census.lettersOf(others.front()) * kOwnScriptShare >= census.lettersOf(QChar::Script_Latin))
                own = others.front();
        }
    } else if (named != QChar::Script_Unknown) {
        own = named;
    } else {
        own = mostLetters(census);
        if (own == QChar::Script_Unknown || census.symbols > census.lettersOf(own))
            choice = Choice::Symbols;
    }

    QList<PreviewText> candidates;
    const auto add = [&](const PreviewText& text) {
        if (!text.lines.isEmpty() && !text.lines.front().isEmpty() && !candidates.contains(text))
            candidates += text;
    };
    if (choice == Choice::Script) {
        add(scriptSampleText(characters, own));
        add(letterRun(characters, own));
    }
    if (choice == Choice::Symbols)
        add(symbolSampleText(characters));
    add(symbolRun(characters));
    if (choice == Choice::Symbols && own != QChar::Script_Unknown)
        add(scriptSampleText(characters, own));
    add(latinSample(characters));
    add(anyRun(characters));
    return candidates;
}
