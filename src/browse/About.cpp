#include "browse/About.h"

#include "browse/LayoutScale.h"
#include "browse/ProgramFont.h"
#include "browse/ScreenFit.h"
#include "translations/GlobalTranslations.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TFrmAbout* FrmAbout = nullptr;

namespace {

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Texts from the translation file are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(place);
    label->adjustSize();
    return label;
}

} // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("Über"));
    // A fixed border without any title-bar button: the dialog's own button closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(237, 107);

    Label1 = addLabel(this, "Label1", QStringLiteral("Lettrino Starter Edition"), QPoint(55, 16));
    Label2 = addLabel(this, "Label2", makersLine(), QPoint(30, 40));

    // Both the default and the way out, so that Enter and Escape close the dialog alike.
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(79, 72, 80, 22);
    BtnClose->setDefault(true);
    BtnClose->setFocus();
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(1); });
    // As much larger as the desktop's text.
    scaleFixedLayout(this, desktopTextScale());
    // The labels' places grow with the layout, their sizes are their texts'.
    Label1->adjustSize();
    Label2->adjustSize();
}

TFrmAbout::~TFrmAbout() = default;

QString TFrmAbout::makersLine() {
    return QStringLiteral("Freie Schriften für jeden Rechner");
}

void TFrmAbout::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    getTranslations().TranslateForm(this, QStringLiteral("About"));
    // Labels sized to their texts, as they were laid out.
    Label1->adjustSize();
    Label2->adjustSize();
}

int TFrmAbout::ShowModal() {
    BtnClose->setFocus();
    return exec();
}

int TFrmAbout::ShowModalWindow(QWidget* Sender) {
    placeDialogOver(this, Sender);
    return ShowModal();
}

void TFrmAbout::keyPressEvent(QKeyEvent* event) {
    // Escape presses the close button, which is also the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BtnClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
