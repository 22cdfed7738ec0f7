#pragma once
// The install toggle as both browsing windows offer it, with what it tells the user: why nothing
// could be done (the font places are unusable, or the program lacks the rights), or that a family
// was not completely installed or removed. The caller then refreshes its install caption
// (TButtonBar::updateInstallBtn) and the family's installed mark.

#include "install/InstallToggle.h"

#include <functional>
#include <optional>

class QWidget;
class TFontObject;

// Called once the toggle has ended: with the family's fresh installed state when the toggle ran,
// std::nullopt when it did not.
using ToggleDone = std::function<void(std::optional<bool> installed)>;

// Whether no toggle can be made now: the font places are unusable, or the fonts can be changed
// neither directly nor through polkit. Each of those shows its message box (the window's title as
// caption, owned by the window; the rights message is the text of the window's TxtNeedAdmin
// label) and returns true; false means a toggle may go on.
bool toggleRefusedWithMessage(QWidget* window);

// Toggles `font` in `format` unless the font places are unusable or isAdmin() is false; each of
// those shows its message box (the window's title as caption, owned by the window) and changes
// nothing. The rights message is the text of the window's TxtNeedAdmin label. A toggle whose
// family operation failed shows the family and the first failure, in German and in English.
//
// When the change must go through polkit, the helper runs as a child process of the window and
// this returns at once, so that the window goes on while the desktop's dialog is open; the
// window's BtnInstall is disabled until the helper has ended, and another toggle of the window
// meanwhile does nothing (`done` with std::nullopt). polkit's no, or a dismissed dialog, shows the
// rights message. Otherwise `done` is called before this returns.
void toggleWithMessages(QWidget* window, TFontObject& font, InstallFormat format, ToggleDone done);
