#include "fontfolder/SafeNames.h"

#include <algorithm>

namespace {

bool isControl(QChar c) {
    const auto category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

QString collapseDots(QString text) {
    while (text.contains(QLatin1String("..")))
        text.replace(QLatin1String(".."), QLatin1String("."));
    return text;
}

} // namespace

QString familyNameProblem(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("the font names no family");
    if (std::any_of(name.begin(), name.end(), isControl))
        return QStringLiteral(
            "the family name holds a control character, which would break the catalogue's lines");
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("the family name holds a path separator, which the picture's file name cannot");
    if (name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return QStringLiteral("the family name holds \"..\", which the picture's file name must not");
    // Windows drops a trailing dot from file names, and collections are often copied there.
    if (name.endsWith(u'.'))
        return QStringLiteral("the family name ends in a dot, which media written on Windows drop");
    // images/NAME.png must fit in one file name of 255 bytes.
    if (name.toUtf8().size() + 4 > 255)
        return QStringLiteral("the family name is too long for the picture's file name");
    return {};
}

QString safeStem(const QString& stem) {
    QString out;
    out.reserve(stem.size());
    for (QChar c : stem) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                           u == u'-' || u == u'_' || u == u'+' || u == u'.';
        out += plain ? c : QChar(u'_');
    }
    out = collapseDots(out);
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    out.truncate(100);
    while (out.endsWith(u'.'))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("font") : out;
}

QString safeField(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += isControl(c) ? QChar(u' ') : c;
    out = out.simplified();
    while (out.startsWith(u'!'))
        out = out.mid(1).trimmed();
    return out;
}

QString catalogueField(const QString& field) {
    if (!field.contains(u';') && !field.startsWith(u'"'))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}
