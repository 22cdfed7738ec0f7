#include "browse/FindBar.h"

#include "browse/WritingSystemNames.h"
#include "styles/DarkTheme.h"
#include "styles/StylePainter.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kMargin = 6; // room for the field's glow inside the bar
constexpr int kFieldPadding = 4;
const QColor kFieldFill = styles::argb(0xFF2A2A2A);
const QColor kNoMatchFill = styles::argb(0xFF6E2424);
const QColor kFieldOutline = styles::argb(0xFF222222);
const QColor kText = styles::argb(0xFFE0E0E0);
// The theme's focus glow, which the theme's own controls show.
const styles::Glow kFocusGlow{styles::argb(0xFFF69E2D), 0.2, 0.9, {}};

bool isReturn(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

FindBar::FindBar(QWidget* parent, Purpose purpose)
    : StyledPanel(styles::panelStyle(), parent), fPurpose(purpose) {
    setObjectName(purpose == Purpose::YourText ? QStringLiteral("YourTextBar") : QStringLiteral("FindBar"));
    fField = new QLineEdit(this);
    fField->setObjectName(purpose == Purpose::YourText ? QStringLiteral("EdtYourText")
                                                       : QStringLiteral("EdtFind"));
    fField->setFrame(false);
    QPalette palette = fField->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, kText);
    palette.setColor(QPalette::PlaceholderText, styles::argb(0xFF909090));
    palette.setColor(QPalette::Highlight, styles::argb(0xFF936639));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    fField->setPalette(palette);
    fField->installEventFilter(this);

    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("LblFindStatus"));
    fStatus->hide();

    fChoice = new QComboBox(this);
    fChoice->setObjectName(QStringLiteral("ComWritingSystem"));
    fChoice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fChoice->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin + kFieldPadding, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin + kFieldPadding);
    layout->addWidget(fField, 1);
    layout->addWidget(fStatus);
    layout->addSpacing(kFieldPadding);
    layout->addWidget(fChoice);

    connect(fField, &QLineEdit::textEdited, this, &FindBar::textEdited);
    connect(fChoice, &QComboBox::activated, this,
            [this] { Q_EMIT writingSystemChosen(chosenWritingSystem()); });
    if (purpose == Purpose::YourText)
        fChoice->hide();
    retranslate(); // the choice starts pending
}

QString FindBar::text() const {
    return fField->text();
}

void FindBar::open() {
    show();
    raise();
    fField->selectAll();
    fField->setFocus(Qt::ShortcutFocusReason);
}

void FindBar::setMatchState(MatchState state) {
    if (state == fMatchState)
        return;
    fMatchState = state;
    const bool none = state == MatchState::NoMatch;
    fStatus->setVisible(none);
    fField->setAccessibleDescription(none ? fStatus->text() : QString());
    update();
}

void FindBar::setWritingSystemsPending() {
    fPending = true;
    fCounts.clear();
    fChoice->clear();
    fChoice->addItem(tr("Reading writing systems…"), int(QFontDatabase::Any));
    fChoice->setEnabled(false);
}

void FindBar::setWritingSystems(const QList<QPair<QFontDatabase::WritingSystem, int>>& counts) {
    const QFontDatabase::WritingSystem chosen = chosenWritingSystem();
    fPending = false;
    fCounts = counts;
    fChoice->clear();
    fChoice->addItem(tr("All writing systems"), int(QFontDatabase::Any));
    for (const auto& [system, count] : counts)
        fChoice->addItem(tr("%1 (%2)").arg(writingSystemName(system)).arg(count), int(system));
    fChoice->setEnabled(true);
    chooseWritingSystem(chosen);
}

QFontDatabase::WritingSystem FindBar::chosenWritingSystem() const {
    if (fPending || fChoice->currentIndex() < 0)
        return QFontDatabase::Any;
    return QFontDatabase::WritingSystem(fChoice->currentData().toInt());
}

void FindBar::chooseWritingSystem(QFontDatabase::WritingSystem system) {
    const int index = fChoice->findData(int(system));
    fChoice->setCurrentIndex(index >= 0 ? index : 0);
}

QSize FindBar::sizeHint() const {
    const QSize content = layout() ? layout()->sizeHint() : QSize();
    return {std::max(content.width(), 420), content.height()};
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update(); // the glow around the field
    if (event->type() != QEvent::KeyPress)
        return StyledPanel::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    if (fPurpose == Purpose::YourText && key->key() != Qt::Key_Escape)
        return StyledPanel::eventFilter(watched, event);
    if (watched == fField && isReturn(key->key())) {
        Q_EMIT shift ? previousRequested() : nextRequested();
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        Q_EMIT shift ? previousRequested() : nextRequested();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return true;
    }
    return StyledPanel::eventFilter(watched, event);
}

void FindBar::paintEvent(QPaintEvent* event) {
    StyledPanel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(fieldBox()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (fField->hasFocus())
        styles::paintGlow(painter, box, 3, kFocusGlow);
    painter.setPen(kFieldOutline);
    painter.setBrush(fMatchState == MatchState::NoMatch ? kNoMatchFill : kFieldFill);
    painter.drawRoundedRect(box, 3, 3);
}

void FindBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    StyledPanel::changeEvent(event);
}

void FindBar::retranslate() {
    if (fPurpose == Purpose::YourText) {
        fField->setPlaceholderText(tr("Your text"));
        fField->setAccessibleName(tr("Your text"));
        return;
    }
    fField->setPlaceholderText(tr("Find a family"));
    fField->setAccessibleName(tr("Find a family"));
    fStatus->setText(tr("No match"));
    fChoice->setAccessibleName(tr("Writing system"));
    if (fMatchState == MatchState::NoMatch)
        fField->setAccessibleDescription(fStatus->text());
    if (fPending)
        setWritingSystemsPending();
    else
        setWritingSystems(fCounts);
}

QRect FindBar::fieldBox() const {
    return fField->geometry().adjusted(-kFieldPadding, -2, kFieldPadding, 2);
}
