#include "styles/ProgramStyles.h"

#include "styles/DarkTheme.h"
#include "styles/LayoutLooks.h"
#include "styles/ListStyles.h"
#include "styles/WindowTheme.h"

namespace styles {

ThemeStyle* applyCoverFlowWindowLook(QWidget* window) {
    auto& library = StyleLibrary::process();
    auto theme = darkTheme(QStringLiteral("StyleBook1"));
    library.load(theme);
    return applyWindowLook(window, {theme, std::nullopt});
}

ThemeStyle* applyListWindowLook(QWidget* window) {
    auto& library = StyleLibrary::process();
    library.load(listTileStyles(QStringLiteral("StyleBook1")));
    library.load(listBoxStyles(QStringLiteral("StyleBook2")));
    auto theme = darkTheme(QStringLiteral("StyleBook3"));
    library.load(theme);
    return applyWindowLook(window, {theme, listWindowFill()});
}

} // namespace styles
