#include "font/FontObject.h"

namespace {

// Trims characters with codes of 32 or less at both ends, as the catalogue grammar does.
QString trimControl(const QString& s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

void TFontObject::load(const QStringList& data)
{
    if (data.isEmpty())
        return;
    FName = trimControl(data.at(0));
    for (qsizetype i = 1; i < data.size() && data.at(i).startsWith(u'\t'); ++i) {
        const QString record = trimControl(data.at(i));
        if (!record.isEmpty())
            FVariants.append(record);
    }
}
