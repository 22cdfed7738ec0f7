#include "coverflow/CoverFlowAccessible.h"

#include "browse/FamilyListModel.h"
#include "browse/InstalledStateText.h"
#include "coverflow/ContinuousTrackBar.h"
#include "coverflow/CoverFlowFocus.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

#include <cmath>

QString familyPositionText(const QString& family, int row, int count) {
    return QCoreApplication::translate("CoverFlowAccessible", "%1, %2 of %3")
        .arg(family)
        .arg(row + 1)
        .arg(count);
}

namespace {

// One family of the list: it reads everything from the list's widget when asked, so that it never
// shows a stale name, state or place.
class CoverFlowItemAccessible : public QAccessibleInterface {
public:
    CoverFlowItemAccessible(CoverFlowFocus* keys, int row) : fKeys(keys), fRow(row) {}

    bool isValid() const override {
        return fKeys && fKeys->families() && fRow < fKeys->families()->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return fKeys ? fKeys->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(fKeys); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        const QModelIndex index = fKeys->families()->index(fRow, 0);
        switch (t) {
        case QAccessible::Name:
            return index.data(FamilyListModel::NameRole).toString();
        case QAccessible::Description: {
            const QVariant said = index.data(Qt::AccessibleDescriptionRole);
            return said.isValid() ? said.toString()
                                  : installedStateText(index.data(FamilyListModel::InstalledRole).toBool());
        }
        default:
            return {};
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = fRow == fKeys->currentRow();
        s.selected = current;
        s.focused = current && fKeys->hasFocus();
        // Only the current cover stands where its picture can be marked; the others are drawn turned
        // aside or not at all.
        s.offscreen = !current;
        s.invisible = !fKeys->isVisible();
        return s;
    }

    QRect rect() const override {
        if (!isValid() || fRow != fKeys->currentRow() || fKeys->markedRect().isEmpty())
            return {};
        return QRect(fKeys->mapToGlobal(fKeys->markedRect().topLeft()), fKeys->markedRect().size());
    }

    int row() const { return fRow; }

private:
    QPointer<CoverFlowFocus> fKeys;
    int fRow = 0;
};

QAccessibleInterface* coverFlowAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("CoverFlowFocus")) {
        if (auto* keys = qobject_cast<CoverFlowFocus*>(object))
            return new CoverFlowListAccessible(keys);
    } else if (className == QLatin1String("ContinuousTrackBar")) {
        if (auto* bar = qobject_cast<ContinuousTrackBar*>(object))
            return new PositionTrackBarAccessible(bar);
    }
    return nullptr;
}

} // namespace

CoverFlowListAccessible::CoverFlowListAccessible(CoverFlowFocus* keys)
    : QAccessibleWidget(keys, QAccessible::List) {}

CoverFlowListAccessible::~CoverFlowListAccessible() {
    for (const QAccessible::Id id : std::as_const(fItems))
        QAccessible::deleteAccessibleInterface(id);
}

CoverFlowFocus* CoverFlowListAccessible::keys() const {
    return static_cast<CoverFlowFocus*>(widget());
}

QAccessible::State CoverFlowListAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
}

QString CoverFlowListAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // Named for the collection, as its window is, unless the window names it otherwise.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return widget()->window()->windowTitle();
    }
    return QAccessibleWidget::text(t);
}

int CoverFlowListAccessible::childCount() const {
    const QAbstractItemModel* families = keys()->families();
    return families ? families->rowCount() : 0;
}

QAccessibleInterface* CoverFlowListAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = fItems.constFind(index); found != fItems.cend())
        return QAccessible::accessibleInterface(*found);
    // Past the bound the oldest item goes, unless it is the current one (a reader holds on to that).
    if (int(fOrder.size()) >= kItemsKept) {
        for (auto it = fOrder.begin(); it != fOrder.end(); ++it) {
            if (*it == keys()->currentRow())
                continue;
            QAccessible::deleteAccessibleInterface(fItems.take(*it));
            fOrder.erase(it);
            break;
        }
    }
    auto* item = new CoverFlowItemAccessible(keys(), index);
    fItems.insert(index, QAccessible::registerAccessibleInterface(item));
    fOrder.push_back(index);
    return item;
}

int CoverFlowListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
        return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    return fItems.key(id, -1);
}

QAccessibleInterface* CoverFlowListAccessible::focusChild() const {
    if (!keys()->hasFocus())
        return nullptr;
    return child(keys()->currentRow());
}

QAccessibleInterface* CoverFlowListAccessible::childAt(int x, int y) const {
    const QRect marked(keys()->mapToGlobal(keys()->markedRect().topLeft()), keys()->markedRect().size());
    return marked.contains(x, y) ? child(keys()->currentRow()) : nullptr;
}

PositionTrackBarAccessible::PositionTrackBarAccessible(ContinuousTrackBar* bar)
    : QAccessibleWidget(bar, QAccessible::Slider) {}

ContinuousTrackBar* PositionTrackBarAccessible::bar() const {
    return static_cast<ContinuousTrackBar*>(widget());
}

QString PositionTrackBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return bar()->valueText();
    // Also as the description, which reaches AT-SPI (its value goes there only as a number).
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return bar()->valueText();
    return QAccessibleWidget::text(t);
}

void* PositionTrackBarAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Positions count from 1, as a reader says them; the thumb between two covers says where it is.
QVariant PositionTrackBarAccessible::currentValue() const {
    return bar()->floatValue() + 1;
}

void PositionTrackBarAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const double position = value.toDouble(&ok);
    if (ok && std::isfinite(position))
        bar()->setFloatValue(position - 1);
}

QVariant PositionTrackBarAccessible::maximumValue() const {
    return bar()->floatMaximum() + 1;
}

QVariant PositionTrackBarAccessible::minimumValue() const {
    return bar()->floatMinimum() + 1;
}

QVariant PositionTrackBarAccessible::minimumStepSize() const {
    return 1.0;
}

void installCoverFlowAccessibility() {
    QAccessible::installFactory(coverFlowAccessibleFactory);
}
