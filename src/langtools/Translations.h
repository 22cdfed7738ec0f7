#pragma once
// The translation catalogue: texts grouped in sections, each text a block of per-language variants.
// The texts themselves are the keys; every comparison is exact and case-sensitive.

#include "langtools/Section.h"

#include <QStringList>

class TTranslations {
public:
    // The language is chosen from the user's locale (detectLanguage).
    TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    QString Language() const { return FLanguage; }
    void setLanguage(const QString& language) { FLanguage = language; }

    // Appends the sections of a translation file. Throws TextFileError when it cannot be read.
    void LoadFromFile(const QString& filename);
    // Appends the sections given by the lines of a translation file.
    void LoadFromLines(const QStringList& lines);

    // The variant for `language` of `text`: from the first section named `section` that knows the
    // text, else from the last section that knows it; "!!!" + text + "!!!" when none does.
    QString Translate(const QString& section, const QString& language, const QString& text) const;

    const std::vector<std::unique_ptr<TSection>>& Sections() const { return FSections; }

private:
    std::vector<std::unique_ptr<TSection>> FSections;
    QString FLanguage;
};
