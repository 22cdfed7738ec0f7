#include "translations/Section.h"

TBlock* TSection::AddBlock(std::unique_ptr<TBlock> block) {
    FBlocks.push_back(std::move(block));
    return FBlocks.back().get();
}

bool TSection::CanTranslate(const QString& text) const {
    for (const auto& block : FBlocks) {
        if (block->CanTranslate(text))
            return true;
    }
    return false;
}

QString TSection::Translate(const QString& language, const QString& text) const {
    for (const auto& block : FBlocks) {
        if (block->CanTranslate(text))
            return block->GetText(language);
    }
    return {};
}
