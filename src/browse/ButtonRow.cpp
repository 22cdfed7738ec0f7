#include "browse/ButtonRow.h"

#include "browse/FormatChoiceEntry.h"
#include "browse/PixelRounding.h"
#include "browse/StyledPanel.h"
#include "browse/URLButtons.h"
#include "styles/LayoutLooks.h"
#include "styles/StylePainter.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kRowHeight = 85;
const QSize kRecButtonsSize(489, 60);
constexpr int kButtonTop = 19;
constexpr int kButtonHeight = 22;
// Gap between the buttons; the link panel brings its own after its last button.
constexpr double kGap = 8;
// A button's text leaves 10 on either side.
constexpr double kButtonPadding = 20;
// Room for the choice's arrow besides its text.
constexpr double kChoicePadding = 35;

QPushButton* addButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Return and Enter press the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace

ButtonRow::ButtonRow(RowVariant variant, QWidget* parent) : QWidget(parent), fVariant(variant) {
    setObjectName(QStringLiteral("LayButtons"));
    if (parent)
        resize(parent->width(), kRowHeight);

    auto* rec = new StyledPanel(styles::buttonPanelLook(), this);
    rec->setObjectName(QStringLiteral("RecButtons"));
    RecButtons = rec;

    BtnInstall = addButton(rec, "BtnInstall", QStringLiteral("BtnInstall"));
    btnDetails = addButton(rec, "btnDetails", QStringLiteral("Details"));
    // The link buttons' panel; as drawn until the link buttons exist, then transparent.
    RecUrlButtons = new QWidget(rec);
    RecUrlButtons->setObjectName(QStringLiteral("RecUrlButtons"));
    BtnAbout = addButton(rec, "BtnAbout", QStringLiteral("Über"));
    ComInstallFormat = new QComboBox(this);
    ComInstallFormat->setObjectName(QStringLiteral("ComInstallFormat"));
    placeAsStored();

    RecUrlButtons->setAutoFillBackground(true);
    QPalette palette = RecUrlButtons->palette();
    palette.setBrush(QPalette::Window,
                     styles::brushFor(styles::linkPanelLayoutFill(), QRectF(RecUrlButtons->rect())));
    RecUrlButtons->setPalette(palette);
    // Tab order as the row reads: install, details, (the links, which setLinks adds), About.
    QWidget::setTabOrder(BtnInstall, btnDetails);
    QWidget::setTabOrder(btnDetails, BtnAbout);
    rec->installEventFilter(this);
    centreInParent(rec);

    ItmTrueType =
        new FormatChoiceEntry(ComInstallFormat, QStringLiteral("ItmTrueType"), QStringLiteral("TrueType"));
    ItmOpenType =
        new FormatChoiceEntry(ComInstallFormat, QStringLiteral("ItmOpenType"), QStringLiteral("OpenType"));
    ComInstallFormat->setCurrentIndex(0);
    // Its entries say only "TrueType" and "OpenType": a screen reader is told what they choose. On
    // Linux Qt names a choice box by its entry and takes its label from a label that is its buddy,
    // so the label is there too, never shown (the layout has no room for one).
    ComInstallFormat->setAccessibleName(tr("Font format"));
    auto* formatLabel = new QLabel(tr("Font format"), this);
    formatLabel->setObjectName(QStringLiteral("LblInstallFormat"));
    formatLabel->setBuddy(ComInstallFormat);
    formatLabel->hide();

    connect(BtnInstall, &QPushButton::clicked, this, &ButtonRow::installClicked);
    connect(btnDetails, &QPushButton::clicked, this, &ButtonRow::detailsClicked);
    connect(BtnAbout, &QPushButton::clicked, this, &ButtonRow::aboutClicked);
    connect(ComInstallFormat, &QComboBox::activated, this, [this] { Q_EMIT formatChosen(chosenFormat()); });
}

int ButtonRow::scaled(double length) const {
    return toPixels(length * fScale);
}

void ButtonRow::setLayoutScale(double scale) {
    if (!(scale > 0) || scale == fScale)
        return;
    fScale = scale;
    placeAsStored();
}

void ButtonRow::placeAsStored() {
    const bool coverFlow = fVariant == RowVariant::CoverFlowWindow;
    setFixedHeight(scaled(kRowHeight));
    RecButtons->resize(scaled(kRecButtonsSize.width()), scaled(kRecButtonsSize.height()));
    const int top = scaled(kButtonTop);
    const int height = scaled(kButtonHeight);
    BtnInstall->setGeometry(scaled(24), top, scaled(80), height);
    btnDetails->setGeometry(scaled(112), top, scaled(65), height);
    RecUrlButtons->setGeometry(scaled(coverFlow ? 216 : 208), top, scaled(coverFlow ? 74 : 82), height);
    BtnAbout->setGeometry(scaled(362), top, scaled(80), height);
    ComInstallFormat->setGeometry(coverFlow ? QRect(scaled(752), scaled(8), scaled(100), height)
                                            : QRect(scaled(560), scaled(32), scaled(100), height));
    centreInParent(RecButtons);
}

int ButtonRow::neededWidth() const {
    // The choice stands centred in the room right of the rectangle, clear of it and of the edge;
    // the same room is left of the rectangle.
    constexpr double kClear = 2;
    const int choice =
        formatChoice() == FormatChoice::Offered ? ComInstallFormat->width() + scaled(2 * kClear) : 0;
    return RecButtons->width() + 2 * choice;
}

TextWidth textWidthIn(const QWidget* form) {
    const QFontMetricsF metrics(form->font());
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

void ButtonRow::setLinks(const QString& file) {
    // The buttons are the panel's children, not the builder's: built anew, the old ones go too.
    delete fLinks;
    qDeleteAll(RecUrlButtons->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly));
    fLinks = new TURLButtons(RecUrlButtons, file, fScale);
    connect(fLinks, &TURLButtons::linkClicked, this, &ButtonRow::linkClicked);
    chainFocus();
}

void ButtonRow::chainFocus() {
    // As the row reads from left to right.
    QList<QWidget*> chain{BtnInstall, btnDetails};
    for (QPushButton* link : RecUrlButtons->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        chain.append(link);
    chain.append(BtnAbout);
    chain.append(ComInstallFormat);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void ButtonRow::layOut(const QString& installCaption, const QString& uninstallCaption) {
    layOut(installCaption, uninstallCaption, textWidthIn(this));
}

void ButtonRow::layOut(const QString& installCaption, const QString& uninstallCaption,
                       const TextWidth& textWidth) {
    // The program's own text, not the collection's: set again after the window's translation, which
    // finds it in no translation file and marks it as missing.
    if (auto* formatLabel =
            findChild<QLabel*>(QStringLiteral("LblInstallFormat"), Qt::FindDirectChildrenOnly))
        formatLabel->setText(tr("Font format"));
    // Sums in fractions of a pixel as the texts measure; each control's edges are then rounded,
    // which keeps every gap at exactly 8.
    const double installX = BtnInstall->x();
    double widest = std::max(textWidth(installCaption), textWidth(uninstallCaption));
    if (formatChoice() == FormatChoice::Offered) {
        for (const InstallFormat format : {InstallFormat::TrueType, InstallFormat::OpenType}) {
            for (const QString& caption : {installCaption, uninstallCaption})
                widest = std::max(widest, textWidth(this->installCaption(caption, format)));
        }
    }
    const double padding = kButtonPadding * fScale;
    const double gap = kGap * fScale;
    const double installWidth = widest + padding;
    const double detailsX = installX + installWidth + gap;
    const double detailsWidth = textWidth(btnDetails->text()) + padding;
    const double linksX = detailsX + detailsWidth + gap;
    const double aboutX = linksX + RecUrlButtons->width();
    const double recWidth = aboutX + BtnAbout->width() + installX;

    const auto place = [](QWidget* w, double x, double width) {
        const int left = toPixels(x);
        w->setGeometry(left, w->y(), toPixels(x + width) - left, w->height());
    };
    place(BtnInstall, installX, installWidth);
    place(btnDetails, detailsX, detailsWidth);
    place(RecUrlButtons, linksX, RecUrlButtons->width());
    place(BtnAbout, aboutX, BtnAbout->width());
    RecButtons->resize(toPixels(recWidth), RecButtons->height());
    centreInParent(RecButtons);
}

void ButtonRow::setFormatChoice(FormatChoice choice) {
    ComInstallFormat->setVisible(choice == FormatChoice::Offered);
}

FormatChoice ButtonRow::formatChoice() const {
    return ComInstallFormat->isHidden() ? FormatChoice::NotOffered : FormatChoice::Offered;
}

void ButtonRow::sizeFormatChoice() {
    sizeFormatChoice(textWidthIn(this));
}

void ButtonRow::sizeFormatChoice(const TextWidth& textWidth) {
    const double width =
        std::max(textWidth(ItmOpenType->Text()), textWidth(ItmTrueType->Text())) + kChoicePadding * fScale;
    ComInstallFormat->resize(toPixels(width), ComInstallFormat->height());
}

QString ButtonRow::installCaption(const QString& caption, std::optional<InstallFormat> format) const {
    if (!format)
        return caption;
    const QString name = *format == InstallFormat::OpenType ? ItmOpenType->Text() : ItmTrueType->Text();
    return QStringLiteral("%1 (%2)").arg(caption, name);
}

InstallFormat ButtonRow::chosenFormat() const {
    QStringList names;
    for (int i = 0; i < ComInstallFormat->count(); ++i)
        names.append(ComInstallFormat->itemData(i, kFormatEntryNameRole).toString());
    return installFormatOf(names, ComInstallFormat->currentIndex());
}

void ButtonRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    centreInParent(RecButtons);
    Q_EMIT resized();
}

bool ButtonRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RecButtons && event->type() == QEvent::Resize)
        centreInParent(RecButtons);
    return QWidget::eventFilter(watched, event);
}

void centreInParent(QWidget* child) {
    if (!child || !child->parentWidget())
        return;
    const QSize outer = child->parentWidget()->size();
    child->move((outer.width() - child->width()) / 2, (outer.height() - child->height()) / 2);
}
