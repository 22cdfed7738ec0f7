// The user's own text on the covers: Ctrl+T opens its field, every cover then shows the text drawn
// from its family's own file under the family's name, and Escape brings the previews back.

#include "WindowFixture.h"

#include "browse/FamilyListModel.h"
#include "browse/FindBar.h"
#include "browse/YourTextControl.h"
#include "collection/PreviewPictures.h"
#include "fontfiles/TextPictureSource.h"

#include <QLineEdit>

class TestYourText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coversShowTheTextFromTheirOwnFiles();
};

void TestYourText::coversShowTheTextFromTheirOwnFiles() {
    FontSandbox sandbox;
    WindowOptions options;
    options.withFontFiles = true;
    Window w(fiveFamilies(), options);
    QVERIFY(w.show());
    w.moveTo(2);
    TCoverFont* current = w.cover(2);
    const QString preview = previewFile(*current->FontObject());
    QCOMPARE(current->image()->source(), preview);
    Image2D* mark = current->icon();

    w.key(Qt::Key_T, Qt::ControlModifier);
    FindBar* bar = w.window->yourText()->bar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QStringLiteral("Quiz"));

    // Looked at (as drawing does), the surface shows the text picture of the family's
    // own file.
    const auto request = textPictureRequest(current->image()->source());
    QVERIFY(request);
    QCOMPARE(request->text, QStringLiteral("Quiz"));
    QCOMPARE(request->familyName, QStringLiteral("Gamma"));
    QCOMPARE(QFileInfo(request->fontFile).fileName(), QStringLiteral("Gamma.ttf"));
    QCOMPARE(request->fallbackPicture, preview);
    // The picture arrives through the picture cache, drawn from the file, not the preview.
    const QSize size = current->image()->drawSize();
    w.pictures.full().fetch(current->image()->source(), size);
    QTRY_VERIFY(w.pictures.full().peek(current->image()->source(), size).state == PictureCache::State::Ready);
    const QImage text = w.pictures.full().peek(current->image()->source(), size).image;
    const QImage previewPicture = w.pictures.full().loadNow(preview, size);
    QVERIFY(text != previewPicture);
    // The surface keeps its elements: the mark and the reflection stay as they were.
    QCOMPARE(current->icon(), mark);
    // A cover that was not built yet is built with the text.
    TCoverFont* far = w.cover(4);
    if (!far->isSurfaceBuilt())
        QCOMPARE(textPictureRequest(far->image()->source())->text, QStringLiteral("Quiz"));

    w.key(Qt::Key_Escape);
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(current->image()->source(), preview);
    QVERIFY(w.window->families()->shownText().isEmpty());
    QVERIFY(w.window->CoverFlowKeys->hasFocus());
}

QTEST_MAIN(TestYourText)
#include "tst_yourtext.moc"
