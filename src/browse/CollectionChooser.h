#pragma once
// The choice among the collections found on several media at start-up: a list of their folders,
// Open (the default, also a double click or Return on an entry), "Other folder…" for one that is
// not in the list, and Cancel.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class CollectionChooser : public QDialog {
    Q_OBJECT
public:
    // `collections`: folders ending with "/"; the first one is selected.
    explicit CollectionChooser(const QStringList& collections, QWidget* parent = nullptr);

    // What the user chose once exec() has returned: a folder of the list, or an empty string with
    // otherFolderAsked() true, or neither (cancelled).
    QString chosenCollection() const { return fChosen; }
    bool otherFolderAsked() const { return fOtherFolder; }

    QListWidget* list() const { return fList; }
    QPushButton* otherFolderButton() const { return fOther; }

private:
    QStringList fCollections;
    QListWidget* fList = nullptr;
    QPushButton* fOther = nullptr;
    QString fChosen;
    bool fOtherFolder = false;
};
