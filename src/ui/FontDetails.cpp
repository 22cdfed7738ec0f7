#include "ui/FontDetails.h"

#include <QPushButton>

TFrmFontDetails* FrmFontDetails = nullptr;

TFrmFontDetails::TFrmFontDetails(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmFontDetails"));
    setWindowTitle(QStringLiteral("Details"));
    // Only the system menu among the title-bar buttons, which gives the dialog its close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(249, 241);

    BtnClose = new QPushButton(QStringLiteral("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(88, 208, 80, 22);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmFontDetails::~TFrmFontDetails() = default;
