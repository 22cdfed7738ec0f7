#include "ui/About.h"

#include <QLabel>
#include <QPushButton>

TFrmAbout* FrmAbout = nullptr;

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("Über"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(237, 107);

    Label1 = new QLabel(QStringLiteral("Lettrino Starter Edition"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(55, 16);
    Label2 = new QLabel(QStringLiteral("Ein freies Projekt für Linux"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(30, 40);

    // Both the default and the way out, so that Enter and Escape close the dialog alike.
    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(79, 72, 80, 22);
    BtnClose->setDefault(true);
    BtnClose->setFocus();
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmAbout::~TFrmAbout() = default;
