#pragma once
// The cover flow as a screen reader meets it. The widget that holds the keys for the covers
// (CoverFlowFocus) is a list named for the collection (the window's caption); its items are the
// families of the families model, each named for its family, described as installed or not, and the
// current one focused and selected. Items are made only when a reader asks for them and only the
// most recently asked are kept, so a collection of 100,000 families never has 100,000 of them.
//
// The track bar is the position in that list: its value runs from 1 to the number of families, and
// its value text names the family there ("Delta, 4 of 12").

#include <QAccessibleWidget>

#include <deque>

class ContinuousTrackBar;
class CoverFlowFocus;

// "Delta, 4 of 12": the family at 0-based `row` of `count`.
QString familyPositionText(const QString& family, int row, int count);

class CoverFlowListAccessible : public QAccessibleWidget {
public:
    explicit CoverFlowListAccessible(CoverFlowFocus* keys);
    ~CoverFlowListAccessible() override;

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // How many item interfaces exist now.
    int itemsMade() const { return int(fOrder.size()); }
    static constexpr int kItemsKept = 256;

private:
    CoverFlowFocus* keys() const;

    // The items made, by row, oldest first in fOrder.
    mutable QHash<int, QAccessible::Id> fItems;
    mutable std::deque<int> fOrder;
};

class PositionTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PositionTrackBarAccessible(ContinuousTrackBar* bar);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ContinuousTrackBar* bar() const;
};

// Lets Qt make the two interfaces above for their widgets; once per process is enough, more does
// no harm.
void installCoverFlowAccessibility();
