#include "browse/NameFind.h"

#include <algorithm>

namespace {

// The combining marks that are accents on Latin, Greek and Cyrillic letters.
bool isAccent(char16_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool contains(const QString& name, QStringView query) {
    return name.contains(query, Qt::CaseSensitive);
}

} // namespace

QString foldedForFind(QStringView text) {
    // Most names are plain ASCII, which has nothing to take apart: only the letter case changes.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toString().toLower();
    QString folded = text.toString().normalized(QString::NormalizationForm_KD);
    // Every accent lies in the Basic Multilingual Plane, so code units can be looked at alone.
    folded.removeIf([](QChar c) { return isAccent(c.unicode()); });
    return std::move(folded).toCaseFolded();
}

std::vector<QString> foldedForFind(std::span<const QString> names) {
    std::vector<QString> folded;
    folded.reserve(names.size());
    for (const QString& name : names)
        folded.push_back(foldedForFind(name));
    return folded;
}

std::optional<qsizetype> firstMatch(std::span<const QString> names, QStringView query) {
    if (query.isEmpty())
        return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (contains(names[i], query))
            return qsizetype(i);
    }
    return std::nullopt;
}

std::optional<qsizetype> nextMatch(std::span<const QString> names, QStringView query, qsizetype current,
                                   FindDirection direction) {
    const auto count = qsizetype(names.size());
    if (query.isEmpty() || count == 0)
        return std::nullopt;
    const bool forward = direction == FindDirection::Forward;
    if (current < 0 || current >= count)
        current = forward ? count - 1 : 0;
    // Every other name once, in order from the one after `current`, then `current` itself.
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype i = forward ? (current + step) % count : (current - step % count + count) % count;
        if (contains(names[std::size_t(i)], query))
            return i;
    }
    return std::nullopt;
}

std::vector<qsizetype> allMatches(std::span<const QString> names, QStringView query) {
    std::vector<qsizetype> matches;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (query.isEmpty() || contains(names[i], query))
            matches.push_back(qsizetype(i));
    }
    return matches;
}
