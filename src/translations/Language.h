#pragma once
// One variant of a translatable text: a language code and the text, both exactly as written.

#include <QString>

class TLanguage {
public:
    TLanguage() = default;
    TLanguage(const QString& language, const QString& text) : FLanguage(language), FText(text) {}

    QString Lanugage() const { return FLanguage; }
    void setLanugage(const QString& language) { FLanguage = language; }
    QString Text() const { return FText; }
    void setText(const QString& text) { FText = text; }

private:
    QString FLanguage;
    QString FText;
};
