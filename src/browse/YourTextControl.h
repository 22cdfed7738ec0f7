#pragma once
// The "Your text" field of a browsing window: Ctrl+T opens it (the find bar's field, in its look);
// while it has text, every cover and tile shows that text drawn from its family's own file in
// place of its preview (the families model's PictureRole); Escape closes it, and the previews
// come back.

#include "install/InstallFormat.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class FamilyListModel;
class FindBar;
class QWidget;

class YourTextControl : public QObject {
    Q_OBJECT
public:
    // What the window tells: the format its row chooses, the size of its pictures, and what to do
    // when the field closes (give the keys back to the covers or the grid).
    struct Window {
        std::function<InstallFormat()> format;
        std::function<QSize()> pictureSize;
        std::function<void()> closed;
    };

    // The field over `barParent`, opened by Ctrl+T anywhere in `window`.
    YourTextControl(QWidget* window, QWidget* barParent, FamilyListModel* families, Window hooks);

    FindBar* bar() const { return fBar; }
    bool isOpen() const;
    void open();
    // Closes the field and brings the previews back.
    void close();
    // Lays the field out centred along the bottom of `area` (in the bar parent's coordinates).
    void place(const QRect& area);

private:
    void show(const QString& text);

    QPointer<FamilyListModel> fFamilies;
    FindBar* fBar = nullptr;
    Window fWindow;
};
