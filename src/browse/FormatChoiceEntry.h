#pragma once
// An entry of the format choice (ItmTrueType, ItmOpenType) as an object of its own: it carries the
// entry's name for code that asks which format is chosen, and its "Text" for the translation walk,
// which reaches it as a child of the choice box.

#include <QObject>
#include <QPointer>

class QComboBox;

// The item data role under which each entry's name is kept in the choice box.
inline constexpr int kFormatEntryNameRole = Qt::UserRole;

class FormatChoiceEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    // Appends an entry with this name and text to `choice`, which owns the entry object.
    FormatChoiceEntry(QComboBox* choice, const QString& name, const QString& text);

    QString Text() const;
    void setText(const QString& text);

private:
    QPointer<QComboBox> fChoice;
    int fIndex = -1;
};
