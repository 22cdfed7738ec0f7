#include "browse/ButtonRow.h"

#include "browse/BrowseLog.h"
#include "browse/ButtonRowStrip.h"
#include "browse/FindControl.h"
#include "browse/FormatChoiceEntry.h"
#include "browse/PixelRounding.h"
#include "browse/StyledPanel.h"
#include "styles/LayoutLooks.h"
#include "styles/StylePainter.h"

#include <QComboBox>
#include <QFontMetricsF>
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

QPushButton* addButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// Looks up every name and reports the ones missing, so that a window lacking a control is left
// alone with a line in the log instead of being half laid out.
template <class T, std::size_t N>
bool findAll(const QWidget* form, const char* what, const char* const (&names)[N], T* (&found)[N]) {
    QStringList missing;
    for (std::size_t i = 0; i < N; ++i) {
        found[i] = findControlAs<T>(form, QLatin1String(names[i]));
        if (!found[i])
            missing.append(QLatin1String(names[i]));
    }
    if (!missing.isEmpty())
        qCWarning(lcBrowse) << what << "skipped:" << form << "lacks" << missing.join(QStringLiteral(", "));
    return missing.isEmpty();
}

} // namespace

QWidget* createButtonRow(QWidget* parent, RowVariant variant) {
    const bool coverFlow = variant == RowVariant::CoverFlowWindow;

    auto* lay = new ButtonRowStrip(parent);
    lay->setObjectName(QStringLiteral("LayButtons"));
    lay->setFixedHeight(kRowHeight);
    if (parent)
        lay->resize(parent->width(), kRowHeight);

    auto* rec = new StyledPanel(styles::buttonPanelLook(), lay);
    rec->setObjectName(QStringLiteral("RecButtons"));
    rec->resize(kRecButtonsSize);

    QPushButton* install =
        addButton(rec, "BtnInstall", QStringLiteral("BtnInstall"), QRect(24, kButtonTop, 80, kButtonHeight));
    QPushButton* details =
        addButton(rec, "btnDetails", QStringLiteral("Details"), QRect(112, kButtonTop, 65, kButtonHeight));
    // The link buttons' panel; as drawn until the link buttons exist, then transparent.
    auto* links = new QWidget(rec);
    links->setObjectName(QStringLiteral("RecUrlButtons"));
    links->setGeometry(coverFlow ? 216 : 208, kButtonTop, coverFlow ? 74 : 82, kButtonHeight);
    links->setAutoFillBackground(true);
    QPalette palette = links->palette();
    palette.setBrush(QPalette::Window,
                     styles::brushFor(styles::linkPanelLayoutFill(), QRectF(links->rect())));
    links->setPalette(palette);
    QPushButton* about =
        addButton(rec, "BtnAbout", QStringLiteral("Über"), QRect(362, kButtonTop, 80, kButtonHeight));
    // Tab order as laid out: install, About, then details (chainRowFocus adds the links).
    QWidget::setTabOrder(install, about);
    QWidget::setTabOrder(about, details);
    lay->setCentred(rec);

    auto* choice = new QComboBox(lay);
    choice->setObjectName(QStringLiteral("ComInstallFormat"));
    choice->setGeometry(coverFlow ? QRect(752, 8, 100, kButtonHeight) : QRect(560, 32, 100, kButtonHeight));
    new FormatChoiceEntry(choice, QStringLiteral("ItmTrueType"), QStringLiteral("TrueType"));
    new FormatChoiceEntry(choice, QStringLiteral("ItmOpenType"), QStringLiteral("OpenType"));
    choice->setCurrentIndex(0);
    return lay;
}

TextWidth textWidthIn(const QWidget* form) {
    const QFontMetricsF metrics(form->font());
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

void chainRowFocus(QWidget* form) {
    if (!form)
        return;
    QList<QWidget*> chain;
    for (const char16_t* name : {u"BtnInstall", u"BtnAbout", u"btnDetails"}) {
        if (auto* control = findControlAs<QWidget>(form, name))
            chain.append(control);
    }
    if (auto* links = findControlAs<QWidget>(form, u"RecUrlButtons"))
        for (QPushButton* link : links->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            chain.append(link);
    if (auto* choice = findControlAs<QWidget>(form, u"ComInstallFormat"))
        chain.append(choice);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void layOutButtonRow(QWidget* form) {
    if (form)
        layOutButtonRow(form, textWidthIn(form));
}

void layOutButtonRow(QWidget* form, const TextWidth& textWidth) {
    static const char* const widgetNames[] = {"BtnInstall", "btnDetails", "RecUrlButtons", "BtnAbout",
                                              "RecButtons"};
    static const char* const textNames[] = {"TxtInstallFont", "TxtUninstallFont"};
    QWidget* widgets[std::size(widgetNames)] = {};
    QObject* texts[std::size(textNames)] = {};
    const bool haveWidgets = findAll(form, "row layout", widgetNames, widgets);
    if (!findAll(form, "row layout", textNames, texts) || !haveWidgets)
        return;
    auto [install, details, links, about, rec] = widgets;

    // Sums in fractions of a pixel as the texts measure; each control's edges are then rounded,
    // which keeps every gap at exactly 8.
    const double installX = install->x();
    const double installWidth =
        std::max(textWidth(controlText(texts[0])), textWidth(controlText(texts[1]))) + kButtonPadding;
    const double detailsX = installX + installWidth + kGap;
    const double detailsWidth = textWidth(controlText(details)) + kButtonPadding;
    const double linksX = detailsX + detailsWidth + kGap;
    const double aboutX = linksX + links->width();
    const double recWidth = aboutX + about->width() + installX;

    const auto place = [](QWidget* w, double x, double width) {
        const int left = toPixels(x);
        w->setGeometry(left, w->y(), toPixels(x + width) - left, w->height());
    };
    place(install, installX, installWidth);
    place(details, detailsX, detailsWidth);
    place(links, linksX, links->width());
    place(about, aboutX, about->width());
    rec->resize(toPixels(recWidth), rec->height());
    centreInParent(rec);
}

void sizeFormatChoice(QWidget* form) {
    if (form)
        sizeFormatChoice(form, textWidthIn(form));
}

void sizeFormatChoice(QWidget* form, const TextWidth& textWidth) {
    static const char* const names[] = {"ItmOpenType", "ItmTrueType"};
    QObject* entries[std::size(names)] = {};
    auto* choice = findControlAs<QWidget>(form, u"ComInstallFormat");
    const bool haveEntries = findAll(form, "format choice width", names, entries);
    if (!choice) {
        qCWarning(lcBrowse) << "format choice width skipped:" << form << "lacks ComInstallFormat";
        return;
    }
    if (!haveEntries)
        return;
    const double width =
        std::max(textWidth(controlText(entries[0])), textWidth(controlText(entries[1]))) + kChoicePadding;
    choice->resize(toPixels(width), choice->height());
}

InstallFormat chosenFormat(const QWidget* form) {
    const auto* choice = findControlAs<QComboBox>(form, u"ComInstallFormat");
    if (!choice) {
        qCWarning(lcBrowse) << "format choice: " << form << "lacks ComInstallFormat; TrueType it is";
        return InstallFormat::TrueType;
    }
    QStringList names;
    for (int i = 0; i < choice->count(); ++i)
        names.append(choice->itemData(i, kFormatEntryNameRole).toString());
    return installFormatOf(names, choice->currentIndex());
}
