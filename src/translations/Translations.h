#pragma once
// The translation catalogue: texts grouped in sections, each text a block of per-language variants.
// The texts themselves are the keys; every comparison is exact and case-sensitive.

#include "translations/Section.h"

#include <QLatin1String>
#include <QStringList>

class QObject;

// The two properties that translating a window replaces, in this order: "Caption" is the title of
// a widget that is a window, "Text" a string property named "text" in any letter case.
inline constexpr QLatin1String TranslatableProperties[] = {QLatin1String("Caption"), QLatin1String("Text")};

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

    // Translates `obj` and then, depth first in child order, every QObject below it: each one's
    // "Caption" and "Text" with the texts of `Section`. Parts that Qt builds inside its own widgets
    // (objects named "qt_...") are left alone. The result is written back in every case, marked
    // with "!!!" when the catalogue lacks the text.
    void TranslateForm(QObject* obj, const QString& Section) const;
    // Translates one string property of one object, the name compared without regard to letter
    // case; an object without such a readable and writable string property is left as it is.
    void TranslateProperty(QObject* obj, const QString& prop, const QString& Section) const;

    const std::vector<std::unique_ptr<TSection>>& Sections() const { return FSections; }

private:
    std::vector<std::unique_ptr<TSection>> FSections;
    QString FLanguage;
};
