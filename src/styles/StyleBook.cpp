#include "styles/StyleBook.h"

namespace styles {

StyleBook::StyleBook(QString name, std::vector<StyleObject> entries)
    : fName(std::move(name)), fEntries(std::move(entries)) {}

const StyleObject* StyleBook::find(QStringView styleName) const {
    if (styleName.isEmpty())
        return nullptr;
    for (const auto& entry : fEntries) {
        if (const auto* found = entry.findAnywhere(styleName))
            return found;
    }
    return nullptr;
}

StyleObject* StyleBook::findBinding(QStringView bindingName) {
    for (auto& entry : fEntries) {
        if (auto* found = entry.binding(bindingName))
            return found;
    }
    return nullptr;
}

} // namespace styles
