#pragma once
// The browsing windows as a screen reader meets them. Qt gives a plain widget that is a window the
// role of a client area, which AT-SPI shows as a "filler": here such a window is a frame. Its
// children leave out those hidden on purpose (the panel of texts that only come through the
// translation), and the application's windows leave out those hidden from view (the main window
// stays hidden behind the list window for the whole run), so that neither reaches a reader.

#include <QAccessibleWidget>

class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> shownChildren() const;
};

// The application with the windows that are shown.
class ShownWindowsAccessible : public QAccessibleInterface {
public:
    bool isValid() const override { return true; }
    QObject* object() const override;
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }

private:
    static QList<QWidget*> shownWindows();
};

// Lets Qt make the interfaces above for the application and its plain widget windows; once per
// process is enough, more does no harm.
void installWindowAccessibility();
