#pragma once
// The details dialog: the styles of one font family.

#include <QDialog>

class QPushButton;

class TFrmFontDetails : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFontDetails(QWidget* parent = nullptr);
    ~TFrmFontDetails() override;

    QPushButton* BtnClose = nullptr;
};

// Set to the details dialog before its creation handler runs.
extern TFrmFontDetails* FrmFontDetails;
