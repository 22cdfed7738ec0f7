#include "browse/FontDetails.h"

#include "browse/FamilySpecimen.h"
#include "browse/LayoutScale.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "collection/FontObject.h"
#include "collection/VariantRecord.h"
#include "install/FamilyOperation.h"
#include "translations/GlobalTranslations.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TFrmFontDetails* FrmFontDetails = nullptr;

QString formatDetailsTitle(const QString& format, const QString& name, qsizetype count) {
    // Both places are found in the format itself, so a name holding "%d" stays as it is.
    std::vector<std::pair<qsizetype, QString>> replacements;
    if (const qsizetype at = format.indexOf(QLatin1String("%s")); at >= 0)
        replacements.emplace_back(at, name);
    if (const qsizetype at = format.indexOf(QLatin1String("%d")); at >= 0)
        replacements.emplace_back(at, QString::number(count));
    std::sort(replacements.begin(), replacements.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QString title;
    qsizetype from = 0;
    for (const auto& [at, text] : replacements) {
        title += QStringView(format).sliced(from, at - from);
        title += text;
        from = at + 2;
    }
    title += QStringView(format).sliced(from);
    return title;
}

namespace {

QString formatName(std::optional<InstallFormat> format) {
    return format == InstallFormat::OpenType ? QStringLiteral("OpenType") : QStringLiteral("TrueType");
}

} // namespace

QString installedWhereText(const TFontObject& font) {
    const std::optional<InstallFormat> forAll = installedFormatIn(font, InstallPlace::MachineWide);
    const std::optional<InstallFormat> forYou = installedFormatIn(font, InstallPlace::PerUser);
    if (forAll && forYou)
        return TFrmFontDetails::tr("Installed for all users (%1) and for you (%2).")
            .arg(formatName(forAll), formatName(forYou));
    if (forAll)
        return TFrmFontDetails::tr("Installed for all users (%1).").arg(formatName(forAll));
    if (forYou)
        return TFrmFontDetails::tr("Installed for you (%1).").arg(formatName(forYou));
    return TFrmFontDetails::tr("Not installed.");
}

TFrmFontDetails::TFrmFontDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFontDetails"));
    setWindowTitle(QStringLiteral("Details"));
    // Only the system menu among the title-bar buttons, which gives the dialog its close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientSize);

    // Created in tab order: the button, the title, the list.
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(88, 238, 80, 22);
    // The way out by Escape, but Return does not press it: the dialog has no default button.
    BtnClose->setAutoDefault(false);
    BtnClose->setDefault(false);
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(1); });

    txtTitleFormatted = new QLabel(QStringLiteral("txtTitleFormatted"), this);
    txtTitleFormatted->setObjectName(QStringLiteral("txtTitleFormatted"));
    txtTitleFormatted->setTextFormat(Qt::PlainText);
    txtTitleFormatted->setWordWrap(true);
    txtTitleFormatted->setGeometry(8, 16, 233, 49);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 72, 233, 129);

    // Never shown: carries the title's format through the translation.
    Rectangle1 = new QWidget(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(16, 128, 265, 50);
    Rectangle1->hide();
    txtTitle = new QLabel(QStringLiteral("Die Schriftfamilie %s enthält %d Schriftschnitte."), Rectangle1);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setTextFormat(Qt::PlainText);
    txtTitle->setGeometry(9, 3, 360, 22);
    // As much larger as the desktop's text.
    fScale = desktopTextScale();
    scaleFixedLayout(this, fScale);
    // Scaled, the room beside the Part's controls may pass the screen: it shrinks to the screen's
    // available area (its waterfall scrolls), never below the controls' own column.
    const QRect area = primaryScreenArea();
    if (!area.isEmpty()) {
        const QSize column = scaledRect(QRect(0, 0, 257, 271), fScale).size();
        setFixedSize(size().boundedTo(area.size()).expandedTo(column));
    }
}

TFrmFontDetails::~TFrmFontDetails() = default;

void TFrmFontDetails::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    getTranslations().TranslateForm(this, QStringLiteral("Details"));
}

int TFrmFontDetails::ShowModalWindow(QWidget* Sender) {
    placeDialogOver(this, Sender);
    return exec();
}

int TFrmFontDetails::ShowFontDetails(QWidget* sender, const TFontObject& font, InstallFormat format) {
    const QStringList& variants = font.Variants();
    txtTitleFormatted->setText(formatDetailsTitle(txtTitle->text(), font.fontName(), variants.size()));
    ListBox1->clear();
    for (const QString& variant : variants)
        ListBox1->addItem(parseVariantRecord(variant).fileName);
    if (!txtInstalledWhere) {
        txtInstalledWhere = new QLabel(this);
        txtInstalledWhere->setObjectName(QStringLiteral("txtInstalledWhere"));
        txtInstalledWhere->setTextFormat(Qt::PlainText);
        txtInstalledWhere->setWordWrap(true);
        txtInstalledWhere->setGeometry(scaledRect(QRect(8, 205, 233, 30), fScale));
    }
    txtInstalledWhere->setText(installedWhereText(font));
    // Made at the first opening, after the creation handler: its texts are the program's own,
    // translated by Qt, which the form walk by the collection's file must not see.
    if (!Specimen) {
        Specimen = new FamilySpecimen(this);
        const QRect beside = scaledRect(QRect(257, 8, 8, 16), fScale);
        Specimen->setGeometry(beside.x(), beside.y(), width() - beside.x() - beside.width(),
                              height() - beside.height());
        Specimen->show();
    }
    Specimen->showFamily(font, format);
    return ShowModalWindow(sender);
}

void TFrmFontDetails::setAlsoInstalled(const QString& notice) {
    if (!txtAlsoInstalled) {
        if (notice.isEmpty())
            return;
        // Below the list, in the place of the close button, which moves down by the notice's
        // height within the column of the dialog's own controls; made when first needed, after the
        // dialog's translation, since its text is the program's own.
        fCloseWithoutNotice = BtnClose->pos();
        txtAlsoInstalled = new QLabel(this);
        txtAlsoInstalled->setObjectName(QStringLiteral("txtAlsoInstalled"));
        txtAlsoInstalled->setTextFormat(Qt::PlainText);
        txtAlsoInstalled->setWordWrap(true);
    }
    const int kMargin = int(std::lround(8 * fScale));
    const int lineWidth = ListBox1->width();
    txtAlsoInstalled->setText(notice);
    const int grown = notice.isEmpty() ? 0 : txtAlsoInstalled->heightForWidth(lineWidth) + kMargin;
    txtAlsoInstalled->setGeometry(ListBox1->x(), fCloseWithoutNotice.y(), lineWidth,
                                  std::max(grown - kMargin, 0));
    txtAlsoInstalled->setVisible(!notice.isEmpty());
    BtnClose->move(fCloseWithoutNotice.x(), fCloseWithoutNotice.y() + grown);
}

void TFrmFontDetails::done(int result) {
    // The family's fonts go with the dialog: nothing of them stays loaded between openings.
    if (Specimen)
        Specimen->release();
    QDialog::done(result);
}

void TFrmFontDetails::keyPressEvent(QKeyEvent* event) {
    // Escape presses the close button, the dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BtnClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
