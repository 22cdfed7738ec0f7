#pragma once
// The link buttons of the button row: one button per line of the collection's link list, placed
// side by side in the panel RecUrlButtons, which then is as wide as they are. A line is the link
// target, a blank, then the caption ("https://example.org Our site"); a line without a blank is all
// caption. Only web and mail addresses are opened (by the desktop, never through a shell). Screen
// readers are told each button's target as its description; Return and Enter press the focused one.

#include <QObject>
#include <QString>

class QWidget;

// Whether a link target may be handed to the desktop: a valid URL of the scheme http, https or
// mailto. Paths, file: URLs, program names and empty targets may not.
bool isOpenableLinkTarget(const QString& target);

class TURLButtons : public QObject {
    Q_OBJECT
public:
    // Reads the link list `filename` (an empty name, a missing or unreadable file: no buttons) and
    // builds the buttons in `panel`, each as wide as its caption + 20 and followed by a gap of 8;
    // the panel becomes as wide as the buttons with their gaps, and its fill transparent. The
    // object is a child of the panel and goes with it. In a row laid out at `layoutScale` times its
    // size (for a larger text) the padding and the gaps grow alike.
    TURLButtons(QWidget* panel, const QString& filename, double layoutScale = 1);

    // Every link button's click handler: tells linkClicked, then opens the button's target when it
    // is openable, else opens nothing and says so in the log.
    void UrlBtnClick(QObject* Sender);

Q_SIGNALS:
    void linkClicked(const QString& target);
};
