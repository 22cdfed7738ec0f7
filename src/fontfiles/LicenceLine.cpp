#include "fontfiles/LicenceLine.h"

#include <QRegularExpression>

namespace {

// What is shown of a licence text that names no known licence.
constexpr qsizetype kMaxLineLength = 100;

struct KnownLicence {
    const char* pattern; // matched without regard to case; the first group, if any, is the version
    const char* name;    // with "%1" for the version when the pattern has one
};

// The licences free fonts come with, by how their texts name themselves.
const KnownLicence kKnownLicences[] = {
    {R"(SIL Open Font License,?\s*(?:Version\s*)?([0-9]+(?:\.[0-9]+)?))", "SIL Open Font License %1"},
    {R"(SIL Open Font License)", "SIL Open Font License"},
    {R"(Apache License,?\s*(?:Version\s*)?([0-9]+(?:\.[0-9]+)?))", "Apache License %1"},
    {R"(Ubuntu Font Licen[cs]e,?\s*(?:Version\s*)?([0-9]+(?:\.[0-9]+)?))", "Ubuntu Font Licence %1"},
    {R"(GUST Font License)", "GUST Font License"},
    {R"(LaTeX Project Public License)", "LaTeX Project Public License"},
    {R"(GNU Lesser General Public License)", "GNU Lesser General Public License"},
    {R"(GNU General Public License.*font exception)", "GNU General Public License with font exception"},
    {R"(GNU General Public License)", "GNU General Public License"},
    {R"(Bitstream Vera)", "Bitstream Vera Fonts licence"},
    {R"(Creative Commons)", "Creative Commons licence"},
    {R"(public domain)", "public domain"},
};

QString firstSentence(const QString& text) {
    static const QRegularExpression end(QStringLiteral(R"([.!?](\s|$))"));
    const QRegularExpressionMatch match = end.match(text);
    QString sentence = match.hasMatch() ? text.left(match.capturedStart() + 1) : text;
    if (sentence.size() > kMaxLineLength) {
        sentence.truncate(kMaxLineLength - 1);
        // Not in the middle of a surrogate pair.
        if (!sentence.isEmpty() && sentence.back().isHighSurrogate())
            sentence.chop(1);
        sentence = sentence.trimmed() + QChar(0x2026);
    }
    return sentence;
}

// The name of the known licence `text` names; empty when it names none.
QString knownLicenceIn(const QString& text) {
    for (const KnownLicence& known : kKnownLicences) {
        const QRegularExpression pattern(QString::fromLatin1(known.pattern),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            continue;
        const QString name = QString::fromLatin1(known.name);
        return pattern.captureCount() > 0 ? name.arg(match.captured(1)) : name;
    }
    return {};
}

} // namespace

LicenceLine licenceLine(const QString& description, const QString& url, const QString& copyright) {
    LicenceLine licence;
    licence.line = knownLicenceIn(description);
    if (licence.line.isEmpty())
        licence.line = description.isEmpty() ? knownLicenceIn(copyright) : firstSentence(description);

    licence.url = url;
    if (licence.url.isEmpty()) {
        static const QRegularExpression address(QStringLiteral(R"(https?://[^\s<>"')]+)"));
        licence.url = address.match(description).captured();
        // A sentence's full stop is no part of the address.
        while (licence.url.endsWith(u'.') || licence.url.endsWith(u','))
            licence.url.chop(1);
    }
    return licence;
}
