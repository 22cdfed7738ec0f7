#include "fontservice/RegistryFile.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

void appendEscaped(QByteArray& out, const QString& text) {
    out += '"';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += QString(text.constData() + i, 2).toUtf8();
            ++i;
            continue;
        }
        switch (u) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'"':
            out += "\\\"";
            continue;
        case u'\n':
            out += "\\n";
            continue;
        case u'\r':
            out += "\\r";
            continue;
        case u'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        // Besides controls and lone surrogates: the byte-order mark, which UTF-8 readers drop at
        // the start of a text (and of every run between escapes here), and the noncharacters.
        if (u < 0x20 || u == 0x7F || c.isSurrogate() || c.category() == QChar::Other_Control || u == 0xFEFF ||
            c.isNonCharacter()) {
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
            continue;
        }
        out += QString(c).toUtf8();
    }
    out += '"';
}

// Reads a quoted, escaped string starting at `pos` (which must be at the opening quote); on
// success moves `pos` past the closing quote.
std::optional<QString> readQuoted(const QByteArray& line, qsizetype& pos) {
    if (pos >= line.size() || line.at(pos) != '"')
        return std::nullopt;
    ++pos;
    QByteArray plain; // UTF-8 runs between escapes
    QString result;
    auto flush = [&]() -> bool {
        if (plain.isEmpty())
            return true;
        // A byte-order mark stays a character (the default decoder drops one at the start).
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString decoded = decoder(plain);
        // Invalid UTF-8 would be changed by decoding; such a line is not ours.
        if (decoder.hasError() || decoded.toUtf8() != plain)
            return false;
        result += decoded;
        plain.clear();
        return true;
    };
    while (pos < line.size()) {
        const char c = line.at(pos);
        if (c == '"') {
            ++pos;
            if (!flush())
                return std::nullopt;
            return result;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
        if (c != '\\') {
            plain += c;
            ++pos;
            continue;
        }
        if (!flush() || pos + 1 >= line.size())
            return std::nullopt;
        const char e = line.at(pos + 1);
        pos += 2;
        switch (e) {
        case '\\':
            result += u'\\';
            break;
        case '"':
            result += u'"';
            break;
        case 'n':
            result += u'\n';
            break;
        case 'r':
            result += u'\r';
            break;
        case 't':
            result += u'\t';
            break;
        case 'u': {
            if (pos + 4 > line.size())
                return std::nullopt;
            bool ok = false;
            const QByteArray hex = line.mid(pos, 4);
            const uint code = hex.toUInt(&ok, 16);
            if (!ok || hex.contains('+') || hex.contains('-') || hex.contains(' '))
                return std::nullopt;
            result += QChar(static_cast<char16_t>(code));
            pos += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // unclosed
}

void skipBlanks(const QByteArray& line, qsizetype& pos) {
    while (pos < line.size() && (line.at(pos) == ' ' || line.at(pos) == '\t'))
        ++pos;
}

} // namespace

RegistryFile RegistryFile::empty() {
    return parse(
        "# Lettrino font registry: one installed font file per line, \"value name\" = \"file name\".\n"
        "# Value names compare without regard to letter case.\n");
}

RegistryFile RegistryFile::parse(const QByteArray& bytes) {
    RegistryFile file;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        Line line;
        line.raw = bytes.mid(start, end - start);
        start = end + 1;

        QByteArray body = line.raw;
        if (body.endsWith('\r'))
            body.chop(1);
        if (file.fLines.empty() && body.startsWith("\xEF\xBB\xBF"))
            body.remove(0, 3); // a byte-order mark an editor put there; kept when written again
        qsizetype pos = 0;
        skipBlanks(body, pos);
        if (pos == body.size() || body.at(pos) == '#') {
            line.kind = LineKind::Comment;
        } else if (auto name = readQuoted(body, pos)) {
            skipBlanks(body, pos);
            if (pos < body.size() && body.at(pos) == '=') {
                ++pos;
                skipBlanks(body, pos);
                if (auto data = readQuoted(body, pos)) {
                    skipBlanks(body, pos);
                    if (pos == body.size()) {
                        line.kind = LineKind::Value;
                        line.name = *name;
                        line.data = *data;
                    }
                }
            }
        }
        file.fLines.push_back(std::move(line));
    }
    file.rebuildIndex();
    return file;
}

QByteArray RegistryFile::encodeLine(const QString& name, const QString& data) {
    QByteArray out;
    appendEscaped(out, name);
    out += " = ";
    appendEscaped(out, data);
    return out;
}

QByteArray RegistryFile::serialize() const {
    QByteArray out;
    for (const Line& line : fLines) {
        if (line.kind == LineKind::Removed)
            continue;
        out +=
            line.raw.isEmpty() && line.kind == LineKind::Value ? encodeLine(line.name, line.data) : line.raw;
        out += '\n';
    }
    return out;
}

std::optional<QString> RegistryFile::value(const QString& name) const {
    const auto it = fIndex.constFind(foldName(name));
    if (it == fIndex.cend())
        return std::nullopt;
    return fLines[static_cast<size_t>(*it)].data;
}

QStringList RegistryFile::dataOf(const QString& name) const {
    const QString folded = foldName(name);
    const auto it = fIndex.constFind(folded);
    if (it == fIndex.cend())
        return {};
    QStringList data{fLines[static_cast<size_t>(*it)].data};
    if (const auto dups = fDuplicates.constFind(folded); dups != fDuplicates.cend()) {
        for (const qsizetype line : *dups)
            data.append(fLines[static_cast<size_t>(line)].data);
    }
    return data;
}

QMap<QString, QString> RegistryFile::values() const {
    QMap<QString, QString> result;
    for (auto it = fIndex.cbegin(); it != fIndex.cend(); ++it) {
        const Line& line = fLines[static_cast<size_t>(*it)];
        result.insert(line.name, line.data);
    }
    return result;
}

void RegistryFile::forEachValue(
    const std::function<void(const QString& name, const QString& data)>& visit) const {
    for (const Line& line : fLines) {
        if (line.kind == LineKind::Value)
            visit(line.name, line.data);
    }
}

qsizetype RegistryFile::unparsedLineCount() const {
    return std::count_if(fLines.cbegin(), fLines.cend(),
                         [](const Line& line) { return line.kind == LineKind::Unparsed; });
}

void RegistryFile::setValue(const QString& name, const QString& data) {
    const QString folded = foldName(name);
    const auto it = fIndex.constFind(folded);
    if (it == fIndex.cend()) {
        fLines.push_back(Line{LineKind::Value, {}, name, data});
        fIndex.insert(folded, static_cast<qsizetype>(fLines.size()) - 1);
        return;
    }
    fLines[static_cast<size_t>(*it)] = Line{LineKind::Value, {}, name, data};
    // Later duplicates (a hand-edited file) would otherwise come back after a delete.
    removeDuplicates(folded);
}

bool RegistryFile::deleteValue(const QString& name) {
    const QString folded = foldName(name);
    const auto it = fIndex.constFind(folded);
    if (it == fIndex.cend())
        return false;
    fLines[static_cast<size_t>(*it)].kind = LineKind::Removed;
    fIndex.erase(it);
    removeDuplicates(folded);
    return true;
}

void RegistryFile::removeDuplicates(const QString& folded) {
    const auto dups = fDuplicates.find(folded);
    if (dups == fDuplicates.end())
        return;
    for (const qsizetype line : *dups)
        fLines[static_cast<size_t>(line)].kind = LineKind::Removed;
    fDuplicates.erase(dups);
}

void RegistryFile::rebuildIndex() {
    fIndex.clear();
    fDuplicates.clear();
    fIndex.reserve(static_cast<qsizetype>(fLines.size()));
    for (size_t i = 0; i < fLines.size(); ++i) {
        if (fLines[i].kind != LineKind::Value)
            continue;
        const QString folded = foldName(fLines[i].name);
        if (!fIndex.contains(folded)) // the first of several duplicates answers
            fIndex.insert(folded, static_cast<qsizetype>(i));
        else
            fDuplicates[folded].push_back(static_cast<qsizetype>(i));
    }
}
