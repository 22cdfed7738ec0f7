#include "collection/FontObject.h"

namespace {

// Trims characters with codes of 32 or less at both ends, as the catalogue grammar does.
QStringView trimControl(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

} // namespace

void TFontObject::load(const QStringList& data) {
    QList<QStringView> views;
    views.reserve(data.size());
    for (const QString& line : data)
        views.append(line);
    load(views);
}

void TFontObject::load(const QList<QStringView>& data) {
    if (data.isEmpty())
        return;
    FName = trimControl(data.at(0)).toString();
    qsizetype variants = 1;
    while (variants < data.size() && data.at(variants).startsWith(u'\t'))
        ++variants;
    FVariants.reserve(variants - 1);
    for (qsizetype i = 1; i < data.size() && data.at(i).startsWith(u'\t'); ++i) {
        const QStringView record = trimControl(data.at(i));
        if (!record.isEmpty())
            FVariants.append(record.toString());
    }
}
