#pragma once
// Finding a control's style. A control names a style (or none); the window it sits in has a theme
// (its own style book, or none). The name is looked up in the window's theme, then in the
// toolkit's standard style, then in every style book loaded in the process, the most recently
// loaded first. When that finds nothing, or the control names no style, the default style of its
// kind is looked up in the theme and then in the standard style, and as a last resort the default
// of the kind it derives from in the standard style. Names compare without regard to letter case.

#include "styles/StyleBook.h"

#include <QString>

#include <memory>
#include <vector>

namespace styles {

// The control kinds the windows use, each with its default style name.
enum class ControlKind {
    PushButton,   // "buttonstyle"
    ComboBox,     // "comboboxstyle"
    ComboListBox, // "combolistboxstyle", the drop-down list of a combo box
    ListBoxItem,  // "listboxitemstyle"
    ListBox,      // "listboxstyle"
    ScrollBar,    // "scrollbarstyle"
    TrackBar,     // "trackbarstyle"
    CheckBox,     // "checkboxstyle"
    Panel,        // "panelstyle"
    Label,        // "labelstyle"
};

QString defaultStyleName(ControlKind kind);

class StyleLibrary {
public:
    explicit StyleLibrary(std::shared_ptr<const StyleBook> standardStyle);

    // Every style book of a window is loaded when the window is created; later books are searched
    // first by the last step of the lookup.
    void load(std::shared_ptr<const StyleBook> book);
    const std::vector<std::shared_ptr<const StyleBook>>& loaded() const { return fLoaded; }
    const StyleBook& standardStyle() const { return *fStandard; }

    // The style of a control of `kind` that names `styleName`, in a window whose theme is `theme`
    // (null: none). Null when nothing is found: the control then has no look of its own.
    const StyleObject* find(const StyleBook* theme, QStringView styleName, ControlKind kind) const;
    // The first three steps only: a style by name.
    const StyleObject* findNamed(const StyleBook* theme, QStringView styleName) const;

    // The process's library: the standard style and the books the windows loaded.
    static StyleLibrary& process();

private:
    std::shared_ptr<const StyleBook> fStandard;
    std::vector<std::shared_ptr<const StyleBook>> fLoaded;
};

} // namespace styles
