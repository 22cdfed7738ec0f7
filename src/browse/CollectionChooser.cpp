#include "browse/CollectionChooser.h"

#include "browse/WindowCaption.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CollectionChooser::CollectionChooser(const QStringList& collections, QWidget* parent)
    : QDialog(parent), fCollections(collections) {
    setObjectName(QStringLiteral("CollectionChooser"));
    setWindowTitle(browsingWindowCaption());
    auto* layout = new QVBoxLayout(this);

    auto* text =
        new QLabel(tr("Font collections were found on several media. Choose the one to open:"), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    fList = new QListWidget(this);
    fList->setObjectName(QStringLiteral("CollectionList"));
    fList->setAccessibleName(tr("Font collections"));
    for (const QString& collection : collections) {
        // Paths come from the media: shown as they are.
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(collection), fList);
        item->setToolTip(item->text());
    }
    fList->setCurrentRow(0);
    text->setBuddy(fList);
    layout->addWidget(fList);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    fOther = buttons->addButton(tr("Other folder…"), QDialogButtonBox::ActionRole);
    fOther->setObjectName(QStringLiteral("BtnOtherFolder"));
    layout->addWidget(buttons);

    const auto open = [this] {
        const int row = fList->currentRow();
        if (row < 0 || row >= fCollections.size())
            return;
        fChosen = fCollections.at(row);
        accept();
    };
    connect(buttons, &QDialogButtonBox::accepted, this, open);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fList, &QListWidget::itemActivated, this, open);
    connect(fOther, &QPushButton::clicked, this, [this] {
        fOtherFolder = true;
        accept();
    });
    fList->setFocus();
    resize(520, sizeHint().height());
}
