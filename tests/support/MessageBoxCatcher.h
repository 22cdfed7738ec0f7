#pragma once
// Closes every message box that opens while it lives and remembers what each one showed, so that a
// test can run code that shows a box modally (exec) and check the box afterwards. Create it before
// the code that shows the box; the box is closed from within its own event loop as a person who
// only dismisses it would (its escape button, else its first one), or by the button a test names.

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MessageBoxCatcher : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;     // the buttons' texts, in the box's order
        QPointer<QWidget> owner; // the box's parent widget when it was shown
        bool modal = false;      // whether it blocked input to other windows
        Qt::TextFormat format = Qt::AutoText;
        QString detailedText;
    };

    MessageBoxCatcher();
    ~MessageBoxCatcher() override;
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // The following boxes are answered with the button of this text where they have one.
    void answerWith(const QString& buttonText) { fAnswer = buttonText; }

    const QList<Box>& boxes() const { return fBoxes; }
    qsizetype count() const { return fBoxes.size(); }
    // The text of the first box caught; empty when none was.
    QString text() const { return fBoxes.isEmpty() ? QString() : fBoxes.front().text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<Box> fBoxes;
    QString fAnswer;
};
