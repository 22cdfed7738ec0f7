#include "SafeNames.h"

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

QString safeFamilyName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (isControl(c))
            out += u' ';
        else if (c == u'/' || c == u'\\')
            out += u'-';
        else
            out += c;
    }
    out = collapseDots(out).simplified();
    // A trailing dot or a lone "." would make a picture name that Windows media cannot hold.
    while (out.endsWith(u'.'))
        out.chop(1);
    return out.trimmed();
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
