#pragma once
// The About dialog: the product name and the maker's line.

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget* parent = nullptr);
    ~TFrmAbout() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BtnClose = nullptr;
};

// Set to the About dialog before its creation handler runs.
extern TFrmAbout* FrmAbout;
