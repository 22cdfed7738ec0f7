#include "translations/Translations.h"

#include "collection/globals.h"
#include "translations/LangTools.h"
#include "translations/TranslationsLog.h"

namespace {

constexpr QLatin1String kHeader("-- ");

// Removes blanks and control characters at both ends.
QString trimControl(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

TTranslations::TTranslations() : FLanguage(detectLanguage()) {}

void TTranslations::LoadFromFile(const QString& filename) {
    LoadFromLines(readTextFile(filename));
}

void TTranslations::LoadFromLines(const QStringList& lines) {
    TSection* section = nullptr;
    TBlock* block = nullptr;
    qsizetype skipped = 0;
    for (const QString& line : lines) {
        if (line.startsWith(kHeader)) {
            FSections.push_back(std::make_unique<TSection>(trimControl(line.sliced(kHeader.size()))));
            section = FSections.back().get();
            block = section->AddBlock(std::make_unique<TBlock>());
        } else if (!section) {
            // Before the first header there is no section to put anything in.
            ++skipped;
        } else if (line.isEmpty()) {
            block = section->AddBlock(std::make_unique<TBlock>());
        } else {
            block->Add(line);
        }
    }
    if (skipped > 0)
        qCDebug(lcTranslations) << "skipped" << skipped << "lines before the first section header";
}

QString TTranslations::Translate(const QString& section, const QString& language, const QString& text) const {
    QString result;
    bool found = false;
    for (const auto& candidate : FSections) {
        if (!candidate->CanTranslate(text))
            continue;
        result = candidate->Translate(language, text);
        found = true;
        if (candidate->Name() == section)
            break;
    }
    if (!found)
        return QStringLiteral("!!!") + text + QStringLiteral("!!!");
    return result;
}
