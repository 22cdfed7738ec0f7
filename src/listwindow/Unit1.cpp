#include "listwindow/Unit1.h"

#include "globals/globals.h"
#include "main/CoverFlowWindow.h"
#include "platform/scene3d/Viewport3D.h"
#include "ui/UiLog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QVBoxLayout>

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(TFrmMain::designCaption());
    resize(600, 400);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
}

TForm3::~TForm3() = default;

void TForm3::FormCreate(QObject* Sender) {
    Q_UNUSED(Sender);
    const bool contextValid = FrmMain->Viewport3D->isContextValid();
    const bool forced = paramExists(QStringLiteral("nogl"));
    if (contextValid && !forced) {
        qCInfo(lcUi) << "window choice: cover flow";
        return;
    }
    qCInfo(lcUi) << "window choice: list window" << (contextValid ? "(/nogl)" : "(no 3D device)");
    fListMode = true;
    setUpListMode();
    show();
    FrmMain->hide();
}

void TForm3::setUpListMode() {
    // Tiles with previews come later; until then one line per family of the main window.
    for (const auto& family : FrmMain->fl())
        ListBox1->addItem(family->fontName());
}

void TForm3::FormClose(QObject* Sender, QCloseEvent& Action) {
    Q_UNUSED(Sender);
    Q_UNUSED(Action);
    QCoreApplication::quit();
}

void TForm3::closeEvent(QCloseEvent* event) {
    FormClose(this, *event);
}
