#pragma once
// The install toggle as both browsing windows offer it, with what it tells the user: why nothing
// could be done (the font places are unusable, or the program lacks the rights), or that a family
// was not completely installed or removed. The caller then refreshes its install caption
// (TButtonBar::updateInstallBtn) and the family's installed mark.

#include "font/InstallToggle.h"

#include <optional>

class QWidget;
class TFontObject;

// Toggles `font` in `format` unless the font places are unusable or isAdmin() is false; each of
// those shows its message box (the window's title as caption, owned by the window) and changes
// nothing. The rights message is the text of the window's TxtNeedAdmin label. A toggle whose
// family operation failed shows the family and the first failure, in German and in English.
// Returns the family's fresh installed state when the toggle ran, std::nullopt when it did not.
std::optional<bool> toggleWithMessages(QWidget* window, TFontObject& font, InstallFormat format);
