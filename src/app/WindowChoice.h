#pragma once
// Which browsing window the user gets, decided once per run after the main window has been built:
// the cover flow where its viewport can render in 3D, the list window when it cannot or when the
// command line has /nogl. The windows know nothing of each other; the choice is made here and
// hands the list window what it shows.

class TForm3;
class TFrmMain;
class Viewport3D;

enum class BrowsingWindow { CoverFlow, List };

// The list window with /nogl (whatever the viewport could do: the device test is not even made)
// or when the viewport's rendering context is not valid; the cover flow otherwise.
BrowsingWindow chooseBrowsingWindow(const ::Viewport3D& viewport);

// The list window's creation, its first step the choice: when the list window is chosen it is set
// up from the main window's families and format choice, shown, and the main window hidden (it
// stays alive behind it); otherwise it stays hidden and empty. Returns the choice.
BrowsingWindow createListWindow(TForm3& list, TFrmMain& main);
