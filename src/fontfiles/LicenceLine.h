#pragma once
// A font's licence in a line for the details: the licence's own name where the font's licence
// text names a licence fonts are commonly published under, else the text's first sentence,
// shortened; a font without a licence text may name its licence in its copyright line. And the
// address of the licence, the one the font gives for it or else the first one its licence text
// holds.

#include <QString>

struct LicenceLine {
    QString line;
    QString url;
};

LicenceLine licenceLine(const QString& description, const QString& url, const QString& copyright);
