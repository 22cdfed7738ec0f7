#pragma once
// A style book: named styles as a window carries them. Entries keep their order; a name may occur
// twice, and the first one wins.

#include "styles/StyleObject.h"

#include <QString>

#include <vector>

namespace styles {

class StyleBook {
public:
    explicit StyleBook(QString name, std::vector<StyleObject> entries = {});

    const QString& name() const { return fName; }
    const std::vector<StyleObject>& entries() const { return fEntries; }
    void add(StyleObject entry) { fEntries.push_back(std::move(entry)); }

    // The first object named `styleName`, letter case ignored, in a search through the book's
    // tree (each entry and everything in it, in order); null when there is none.
    const StyleObject* find(QStringView styleName) const;
    // The first object whose binding name is `bindingName`, letter case ignored.
    StyleObject* findBinding(QStringView bindingName);

private:
    QString fName;
    std::vector<StyleObject> fEntries;
};

} // namespace styles
