#include "translations/Block.h"

void TBlock::Add(const QString& language, const QString& text) {
    FLanguages.push_back(std::make_unique<TLanguage>(language, text));
}

void TBlock::Add(const QString& line) {
    const qsizetype length = line.size();
    const qsizetype bracket = line.indexOf(u']'); // -1 when there is none
    // With no "]" the code is empty and the text starts at the second character.
    const qsizetype codeLength = bracket > 1 ? bracket - 1 : 0;
    const qsizetype textStart = bracket < 0 ? 1 : bracket + 2;
    const qsizetype textLength = length - 1 - textStart;
    Add(line.mid(1, codeLength), textLength > 0 ? line.mid(textStart, textLength) : QString());
}

bool TBlock::CanTranslate(const QString& text) const {
    for (const auto& entry : FLanguages) {
        if (entry->Text() == text)
            return true;
    }
    return false;
}

QString TBlock::GetText(const QString& language) const {
    for (const auto& entry : FLanguages) {
        if (entry->Lanugage() == language)
            return entry->Text();
    }
    return {};
}
