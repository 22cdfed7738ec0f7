#pragma once
// The find bar both browsing windows open with Ctrl+F over their button row: a field for any part
// of a family's name and, beside it, the choice of a writing system, drawn in the dark theme.
//
// Keys in the bar: Return and F3 ask for the next match, Shift+Return and Shift+F3 for the one
// before, Escape asks to close. The bar only says what was asked for; the window decides what it
// means for its families.

#include "browse/StyledPanel.h"

#include <QFontDatabase>
#include <QList>
#include <QPair>

class QComboBox;
class QLabel;
class QLineEdit;

class FindBar : public StyledPanel {
    Q_OBJECT
public:
    enum class MatchState { Idle, Found, NoMatch };
    // What the bar's field is for: finding a family (with the writing-system choice), or the
    // user's own text that covers and tiles show (Ctrl+T), the same field in the same look.
    enum class Purpose { FindFamily, YourText };

    explicit FindBar(QWidget* parent, Purpose purpose = Purpose::FindFamily);
    Purpose purpose() const { return fPurpose; }

    QLineEdit* field() const { return fField; }
    QComboBox* writingSystemChoice() const { return fChoice; }
    QString text() const;

    // Shows the bar and gives the field the keyboard, its text selected so that typing replaces it.
    void open();

    // No match: the field turns red and says so; the other states look alike.
    void setMatchState(MatchState state);
    MatchState matchState() const { return fMatchState; }

    // Until the collection's writing systems are known the choice says so and cannot be used.
    void setWritingSystemsPending();
    // "All", then each system with the number of families that can write it. The system chosen
    // before stays chosen when it is still offered.
    void setWritingSystems(const QList<QPair<QFontDatabase::WritingSystem, int>>& counts);
    // QFontDatabase::Any for "All" (and while pending).
    QFontDatabase::WritingSystem chosenWritingSystem() const;
    void chooseWritingSystem(QFontDatabase::WritingSystem system);

    QSize sizeHint() const override;

Q_SIGNALS:
    void textEdited(const QString& text);
    void nextRequested();
    void previousRequested();
    void closeRequested();
    // QFontDatabase::Any for "All".
    void writingSystemChosen(QFontDatabase::WritingSystem system);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QRect fieldBox() const;

    Purpose fPurpose = Purpose::FindFamily;
    QLineEdit* fField = nullptr;
    QLabel* fStatus = nullptr;
    QComboBox* fChoice = nullptr;
    MatchState fMatchState = MatchState::Idle;
    bool fPending = true;
    QList<QPair<QFontDatabase::WritingSystem, int>> fCounts;
};
