#pragma once
// One translatable text: its variants, one entry per language, in file order.

#include "translations/Language.h"

#include <memory>
#include <vector>

class TBlock {
public:
    TBlock() = default;
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    void Add(const QString& language, const QString& text);
    // Cuts an entry line "<open>CODE]<delimiter>TEXT<close>" by position: the code runs from the
    // second character to before the first "]", the text from the second character after that "]"
    // to before the last character. The enclosing characters are never examined.
    void Add(const QString& line);

    // Whether any entry, whatever its language, has exactly this text.
    bool CanTranslate(const QString& text) const;
    // The text of the first entry whose code equals `language`; empty when there is none.
    QString GetText(const QString& language) const;

    const std::vector<std::unique_ptr<TLanguage>>& Languages() const { return FLanguages; }

private:
    std::vector<std::unique_ptr<TLanguage>> FLanguages;
};
