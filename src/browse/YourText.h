#pragma once
// The user's own text that both browsing windows show on every cover and tile in place of the
// preview pictures while it is not empty (each window opens its field for it with Ctrl+T).

#include <QObject>
#include <QString>

class YourText : public QObject {
    Q_OBJECT
public:
    explicit YourText(QObject* parent = nullptr) : QObject(parent) {}

    QString text() const { return fText; }
    // Whether the covers and tiles show the text rather than their pictures.
    bool isShown() const { return !fText.isEmpty(); }
    void setText(const QString& text);

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString fText;
};
