#pragma once
// Holds the keyboard focus for the cover flow, which lives in the 3D scene and is no widget of its
// own: it lies over the viewport without taking the mouse, hands every key press on to its
// handler, and while it has the focus marks the current cover's picture with the style's focus
// frame, so that the user sees where the keys go.
//
// For screen readers it is the list of the families (CoverFlowAccessible.h): it knows the families
// model and the current row, and tells every change of the current row as the focus moving to that
// family.

#include "styles/LayoutLooks.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QKeyEvent;

class CoverFlowFocus : public QWidget {
    Q_OBJECT
public:
    explicit CoverFlowFocus(QWidget* viewport);
    ~CoverFlowFocus() override;

    // Called for every key press while this has the focus; the handler accepts what it used.
    void setKeyHandler(std::function<void(QKeyEvent*)> handler) { fKeyHandler = std::move(handler); }
    // Where the current cover's picture stands, in this widget's coordinates (empty: no mark).
    void setMarkedRect(const QRect& rect);
    QRect markedRect() const { return fMarked; }

    // The families the covers show (the model outlives nothing: it may go first).
    void setFamilies(QAbstractItemModel* families);
    const QAbstractItemModel* families() const { return fFamilies; }
    // The current family's row (-1: none). A change is sent to screen readers as the focus and the
    // selection moving to that family, while this has the keys.
    void setCurrentRow(int row);
    int currentRow() const { return fCurrentRow; }
    // Tells screen readers of the current family as a move does, also while another control has
    // the keys (the find field, whose matches move the covers).
    void tellCurrent();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The mark's rectangle: the picture with a gap around it.
    QRect frameRect() const;

    styles::CoverFlowFocusLook fLook;
    std::function<void(QKeyEvent*)> fKeyHandler;
    QRect fMarked;
    QPointer<QAbstractItemModel> fFamilies;
    int fCurrentRow = -1;
};
