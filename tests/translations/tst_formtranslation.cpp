#include "translations/Translations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// Every text the forms below carry, and a few they do not. "Nur Deutsch" has no English entry.
const QStringList kCatalogue{
    "-- mainform",
    "[de]=Fenster=",
    "[en]=Window=",
    "",
    "[de]=Hallo=",
    "[en]=Hello=",
    "",
    "[de]=Nur Deutsch=",
    "",
    "[de]=Beide=",
    "[en]=Both from mainform=",
    "-- About",
    "[de]=Nur im About=",
    "[en]=Only in About=",
    "",
    "[de]=Beide=",
    "[en]=Both from About=",
};

// An object whose "text" setter writes down the order in which the walk reaches it.
class Probe : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    Probe(const char* name, QObject* parent, QStringList* log) : QObject(parent), fLog(log) {
        setObjectName(QLatin1String(name));
    }
    QString text() const { return fText; }
    void setText(const QString& text) {
        fText = text;
        fLog->append(objectName());
    }

private:
    QString fText = QStringLiteral("Hallo");
    QStringList* fLog;
};

// Properties named like the translated ones that must be left alone, and one in other letter case
// that must not.
class Oddities : public QObject {
    Q_OBJECT
    Q_PROPERTY(int text READ number WRITE setNumber)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    using QObject::QObject;
    int number() const { return fNumber; }
    void setNumber(int n) { fNumber = n; }
    QString caption() const { return fCaption; }
    void setCaption(const QString& c) { fCaption = c; }

private:
    int fNumber = 7;
    QString fCaption = QStringLiteral("Hallo");
};

class ReadOnlyText : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
public:
    using QObject::QObject;
    QString text() const { return QStringLiteral("Hallo"); }
};

class UpperCaseText : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString TEXT READ text WRITE setText)
public:
    using QObject::QObject;
    QString text() const { return fText; }
    void setText(const QString& t) { fText = t; }

private:
    QString fText = QStringLiteral("Hallo");
};

} // namespace

class TestFormTranslation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void walkVisitsOwnerBeforeOwnedDepthFirst();
    void onlyCaptionAndTextAreTouched();
    void missingTextsAreMarkedAndEmptyVariantsWritten();
    void sectionOfTheWindowFirstThenLastContaining_data();
    void sectionOfTheWindowFirstThenLastContaining();
    void translatePropertyByNameInAnyCase_data();
    void translatePropertyByNameInAnyCase();

private:
    TTranslations fCatalogue;
};

void TestFormTranslation::initTestCase() {
    fCatalogue.LoadFromLines(kCatalogue);
    fCatalogue.setLanguage(QStringLiteral("en"));
}

void TestFormTranslation::walkVisitsOwnerBeforeOwnedDepthFirst() {
    QStringList log;
    QWidget form;
    auto* a = new Probe("a", &form, &log);
    new Probe("a1", a, &log);
    auto* a2 = new Probe("a2", a, &log);
    new Probe("a2x", a2, &log);
    // Nested inside a hidden panel, as the texts kept only for the code are.
    auto* hidden = new QWidget(&form);
    hidden->hide();
    new Probe("hiddenChild", hidden, &log);
    auto* b = new Probe("b", &form, &log);
    // Reparenting moves an object to the end of its new owner's children.
    a->setParent(nullptr);
    a->setParent(&form);

    fCatalogue.TranslateForm(&form, QStringLiteral("mainform"));
    QCOMPARE(log, (QStringList{"hiddenChild", "b", "a", "a1", "a2", "a2x"}));
    QCOMPARE(b->text(), QStringLiteral("Hello"));
}

void TestFormTranslation::onlyCaptionAndTextAreTouched() {
    QWidget form;
    form.setWindowTitle(QStringLiteral("Fenster"));
    auto* label = new QLabel(QStringLiteral("Hallo"), &form);
    label->setObjectName(QStringLiteral("Hallo"));
    label->setToolTip(QStringLiteral("Hallo"));
    auto* button = new QPushButton(QStringLiteral("Hallo"), &form);
    auto* edit = new QLineEdit(QStringLiteral("Hallo"), &form);
    // A widget inside the window has a window title too, but no title bar to show it in.
    auto* inner = new QWidget(&form);
    inner->setWindowTitle(QStringLiteral("Hallo"));
    auto* innerLabel = new QLabel(QStringLiteral("Hallo"), inner);
    auto* oddities = new Oddities(&form);
    auto* readOnly = new ReadOnlyText(&form);
    auto* upper = new UpperCaseText(&form);
    // The spin box's own line edit (Qt's part, "qt_spinbox_lineedit") would read "!!!5!!!".
    auto* spin = new QSpinBox(&form);
    spin->setValue(5);
    // A window owned by the form is translated as well.
    auto* owned = new QWidget(&form, Qt::Window);
    owned->setWindowTitle(QStringLiteral("Hallo"));

    fCatalogue.TranslateForm(&form, QStringLiteral("mainform"));

    QCOMPARE(form.windowTitle(), QStringLiteral("Window"));
    QCOMPARE(label->text(), QStringLiteral("Hello"));
    QCOMPARE(button->text(), QStringLiteral("Hello"));
    QCOMPARE(edit->text(), QStringLiteral("Hello"));
    QCOMPARE(innerLabel->text(), QStringLiteral("Hello"));
    QCOMPARE(upper->text(), QStringLiteral("Hello"));
    QCOMPARE(owned->windowTitle(), QStringLiteral("Hello"));

    QCOMPARE(label->objectName(), QStringLiteral("Hallo"));
    QCOMPARE(label->toolTip(), QStringLiteral("Hallo"));
    QCOMPARE(inner->windowTitle(), QStringLiteral("Hallo"));
    QCOMPARE(oddities->number(), 7);
    QCOMPARE(oddities->caption(), QStringLiteral("Hallo"));
    QCOMPARE(readOnly->text(), QStringLiteral("Hallo"));
    QCOMPARE(spin->value(), 5);
    QCOMPARE(spin->text(), QStringLiteral("5"));
}

void TestFormTranslation::missingTextsAreMarkedAndEmptyVariantsWritten() {
    QWidget form;
    form.setWindowTitle(QStringLiteral("Fenster"));
    auto* missing = new QPushButton(QStringLiteral("Nirgends"), &form);
    auto* germanOnly = new QLabel(QStringLiteral("Nur Deutsch"), &form);
    auto* empty = new QLabel(&form);

    fCatalogue.TranslateForm(&form, QStringLiteral("mainform"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Window"));
    QCOMPARE(missing->text(), QStringLiteral("!!!Nirgends!!!"));
    QCOMPARE(germanOnly->text(), QString());
    QCOMPARE(empty->text(), QStringLiteral("!!!!!!"));
}

void TestFormTranslation::sectionOfTheWindowFirstThenLastContaining_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("only in another section") << "mainform"
                                             << "Nur im About"
                                             << "Only in About";
    QTest::newRow("in both: the window's own") << "mainform"
                                               << "Beide"
                                               << "Both from mainform";
    QTest::newRow("in both, other window") << "About"
                                           << "Beide"
                                           << "Both from About";
    QTest::newRow("unknown section: the last") << "Details"
                                               << "Beide"
                                               << "Both from About";
}

void TestFormTranslation::sectionOfTheWindowFirstThenLastContaining() {
    QFETCH(QString, section);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QWidget form;
    auto* label = new QLabel(text, &form);
    fCatalogue.TranslateForm(&form, section);
    QCOMPARE(label->text(), expected);
}

void TestFormTranslation::translatePropertyByNameInAnyCase_data() {
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("Text") << "Text"
                          << "Hello"
                          << "Fenster";
    QTest::newRow("tEXT") << "tEXT"
                          << "Hello"
                          << "Fenster";
    QTest::newRow("caption") << "caption"
                             << "Hallo"
                             << "Window";
    QTest::newRow("windowTitle of a window") << "windowtitle"
                                             << "Hallo"
                                             << "Window";
    QTest::newRow("no such property") << "Texts"
                                      << "Hallo"
                                      << "Fenster";
}

void TestFormTranslation::translatePropertyByNameInAnyCase() {
    QFETCH(QString, prop);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QPushButton button(QStringLiteral("Hallo"));
    button.setWindowTitle(QStringLiteral("Fenster"));
    fCatalogue.TranslateProperty(&button, prop, QStringLiteral("mainform"));
    QCOMPARE(button.text(), text);
    QCOMPARE(button.windowTitle(), title);
}

QTEST_MAIN(TestFormTranslation)
#include "tst_formtranslation.moc"
