#include "styles/StandardStyle.h"

#include "styles/StyleLibrary.h"

namespace styles {

std::shared_ptr<const StyleBook> standardStyle() {
    auto book = std::make_shared<StyleBook>(QStringLiteral("standard"));
    for (const auto kind :
         {ControlKind::PushButton, ControlKind::ComboBox, ControlKind::ComboListBox, ControlKind::ListBoxItem,
          ControlKind::ListBox, ControlKind::ScrollBar, ControlKind::TrackBar, ControlKind::CheckBox,
          ControlKind::Panel, ControlKind::Label})
        book->add(StyleObject::native(defaultStyleName(kind)));
    book->add(StyleObject::native(QStringLiteral("backgroundstyle")));
    return book;
}

} // namespace styles
