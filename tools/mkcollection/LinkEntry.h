#pragma once
// One line of a collection's link list: a target and its caption in both languages.

#include <QString>

struct LinkEntry {
    QString target;
    QString captionDe;
    QString captionEn;
};

enum class LinkLanguage { German, English };
