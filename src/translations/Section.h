#pragma once
// A named group of translatable texts (one per window, or the unnamed one for file names).

#include "translations/Block.h"

class TSection {
public:
    TSection() = default;
    explicit TSection(const QString& name) : FName(name) {}
    TSection(const TSection&) = delete;
    TSection& operator=(const TSection&) = delete;

    QString Name() const { return FName; }
    void setName(const QString& name) { FName = name; }

    // Appends the block, which the section owns from now on; returns it for further filling.
    TBlock* AddBlock(std::unique_ptr<TBlock> block);

    bool CanTranslate(const QString& text) const;
    // The first block that knows `text` answers with its text for `language`; empty when none does.
    QString Translate(const QString& language, const QString& text) const;

    const std::vector<std::unique_ptr<TBlock>>& Blocks() const { return FBlocks; }

private:
    std::vector<std::unique_ptr<TBlock>> FBlocks;
    QString FName;
};
