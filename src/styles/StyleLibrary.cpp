#include "styles/StyleLibrary.h"

#include "styles/StandardStyle.h"

#include <optional>

namespace styles {

namespace {

// The kind a control kind derives from, whose default is the last resort.
std::optional<ControlKind> baseKind(ControlKind kind) {
    switch (kind) {
    case ControlKind::ComboListBox:
        return ControlKind::ListBox;
    default:
        return std::nullopt;
    }
}

} // namespace

QString defaultStyleName(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return QStringLiteral("buttonstyle");
    case ControlKind::ComboBox:
        return QStringLiteral("comboboxstyle");
    case ControlKind::ComboListBox:
        return QStringLiteral("combolistboxstyle");
    case ControlKind::ListBoxItem:
        return QStringLiteral("listboxitemstyle");
    case ControlKind::ListBox:
        return QStringLiteral("listboxstyle");
    case ControlKind::ScrollBar:
        return QStringLiteral("scrollbarstyle");
    case ControlKind::TrackBar:
        return QStringLiteral("trackbarstyle");
    case ControlKind::CheckBox:
        return QStringLiteral("checkboxstyle");
    case ControlKind::Panel:
        return QStringLiteral("panelstyle");
    case ControlKind::Label:
        return QStringLiteral("labelstyle");
    }
    return {};
}

StyleLibrary::StyleLibrary(std::shared_ptr<const StyleBook> standardStyle)
    : fStandard(std::move(standardStyle)) {}

void StyleLibrary::load(std::shared_ptr<const StyleBook> book) {
    if (book)
        fLoaded.push_back(std::move(book));
}

const StyleObject* StyleLibrary::findNamed(const StyleBook* theme, QStringView styleName) const {
    if (styleName.isEmpty())
        return nullptr;
    if (theme) {
        if (const auto* found = theme->find(styleName))
            return found;
    }
    if (const auto* found = fStandard->find(styleName))
        return found;
    for (auto book = fLoaded.rbegin(); book != fLoaded.rend(); ++book) {
        if (const auto* found = (*book)->find(styleName))
            return found;
    }
    return nullptr;
}

const StyleObject* StyleLibrary::find(const StyleBook* theme, QStringView styleName, ControlKind kind) const {
    if (const auto* named = findNamed(theme, styleName))
        return named;
    const QString fallback = defaultStyleName(kind);
    if (theme) {
        if (const auto* found = theme->find(fallback))
            return found;
    }
    if (const auto* found = fStandard->find(fallback))
        return found;
    if (const auto base = baseKind(kind))
        return fStandard->find(defaultStyleName(*base));
    return nullptr;
}

StyleLibrary& StyleLibrary::process() {
    static StyleLibrary library(styles::standardStyle());
    return library;
}

} // namespace styles
