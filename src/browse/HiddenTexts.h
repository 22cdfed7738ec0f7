#pragma once
// The hidden panel _Strings_For_Translation that both browsing windows carry: labels that are never
// shown and only bring texts through the window's translation for the code to read (the install
// button's two captions, the rights message, the start-up message).

class QLabel;
class QString;
class QWidget;

struct HiddenTexts {
    QWidget* panel = nullptr;
    QLabel* TxtInstallFont = nullptr;
    QLabel* TxtUninstallFont = nullptr;
    QLabel* TxtNeedAdmin = nullptr;
    QLabel* TxtRunOnlyFromCD = nullptr;
};

// Creates the hidden panel in `window` with the four labels and their German layout texts, in this
// order.
HiddenTexts createHiddenTexts(QWidget* window);

// The layout's text of TxtNeedAdmin, untranslated.
QString needAdminLayoutText();

// The layout's text of TxtRunOnlyFromCD, untranslated. The start-up message itself comes from the
// program's own translations (StartupCollection.h): there is no collection to translate it.
QString runOnlyFromCdLayoutText();
