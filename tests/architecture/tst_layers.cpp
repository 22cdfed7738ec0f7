// The folders of src/ are the program's architecture: each is one library, declared in its own
// CMakeLists.txt and linked only to libraries below it. These checks read the build files and the
// sources, so that an include that reaches up, or a link that closes a circle, fails here rather
// than in a reviewer's reading.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kSource = QStringLiteral(LETTRINO_SOURCE_DIR "/src");

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A folder's library: its name and the libraries of ours it links, as its CMakeLists.txt says.
struct Library {
    QString name;
    QSet<QString> links; // folder names
    bool linksWidgets = false;
};

QMap<QString, Library> libraries() {
    QMap<QString, Library> found;
    static const QRegularExpression declared(QStringLiteral("lettrino_add_library\\(lettrino_(\\w+)"));
    static const QRegularExpression linked(
        QStringLiteral("target_link_libraries\\(lettrino_(\\w+)([^)]*)\\)"));
    static const QRegularExpression ours(QStringLiteral("\\blettrino_(\\w+)"));
    for (const QString& folder : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString cmake = readAll(kSource + u'/' + folder + QStringLiteral("/CMakeLists.txt"));
        const auto name = declared.match(cmake);
        if (!name.hasMatch())
            continue;
        Library library;
        library.name = name.captured(1);
        for (auto it = linked.globalMatch(cmake); it.hasNext();) {
            const auto link = it.next();
            if (link.captured(1) != library.name)
                continue;
            for (auto lib = ours.globalMatch(link.captured(2)); lib.hasNext();)
                library.links.insert(lib.next().captured(1));
            // PRIVATE widgets for one file (the form walk) count as well: the check below names
            // the libraries allowed to have any.
            if (link.captured(2).contains(QLatin1String("Qt6::Widgets")))
                library.linksWidgets = true;
        }
        found.insert(folder, library);
    }
    return found;
}

// Every library reachable from `folder` through its links.
QSet<QString> below(const QMap<QString, Library>& all, const QString& folder) {
    QSet<QString> reached;
    QStringList todo{folder};
    while (!todo.isEmpty()) {
        for (const QString& next : all.value(todo.takeLast()).links) {
            if (!reached.contains(next)) {
                reached.insert(next);
                todo.append(next);
            }
        }
    }
    return reached;
}

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFolderIsALibraryNamedForIt();
    void linksFormNoCircle();
    void includesReachOnlyDown();
    void librariesWithoutWidgets_data();
    void librariesWithoutWidgets();
    void windowsAreSiblings();
};

void TestLayers::everyFolderIsALibraryNamedForIt() {
    const auto all = libraries();
    for (const QString& folder : QDir(kSource).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY2(all.contains(folder), qPrintable(folder + QStringLiteral(" declares no library")));
        QCOMPARE(all.value(folder).name, folder);
    }
}

void TestLayers::linksFormNoCircle() {
    const auto all = libraries();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        QVERIFY2(!below(all, it.key()).contains(it.key()),
                 qPrintable(it.key() + QStringLiteral(" links, through others, to itself")));
    }
}

void TestLayers::includesReachOnlyDown() {
    const auto all = libraries();
    static const QRegularExpression include(QStringLiteral("^#include \"(\\w+)/[^\"]+\""),
                                            QRegularExpression::MultilineOption);
    QStringList wrong;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QSet<QString> allowed = below(all, it.key()) + QSet<QString>{it.key()};
        QDir dir(kSource + u'/' + it.key());
        for (const QString& file :
             dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
            const QString text = readAll(dir.filePath(file));
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString folder = m.next().captured(1);
                if (all.contains(folder) && !allowed.contains(folder))
                    wrong << it.key() + u'/' + file + QStringLiteral(" includes ") + folder + u'/';
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestLayers::librariesWithoutWidgets_data() {
    QTest::addColumn<QString>("folder");
    for (const char* folder : {"fontservice", "collection", "fontfiles", "fontfolder", "picturecache", "install"})
        QTest::newRow(folder) << QString::fromLatin1(folder);
}

void TestLayers::librariesWithoutWidgets() {
    QFETCH(QString, folder);
    const auto all = libraries();
    QVERIFY(all.contains(folder));
    QVERIFY2(!all.value(folder).linksWidgets, "links Qt Widgets");
    for (const QString& lib : below(all, folder))
        QVERIFY2(!all.value(lib).linksWidgets,
                 qPrintable(QStringLiteral("links ") + lib + QStringLiteral(", which links Qt Widgets")));
    static const QRegularExpression widgets(
        QStringLiteral("^#include <(QtWidgets/|QWidget|QApplication|QDialog|QMessageBox)"),
        QRegularExpression::MultilineOption);
    QDir dir(kSource + u'/' + folder);
    for (const QString& file : dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files))
        QVERIFY2(!widgets.match(readAll(dir.filePath(file))).hasMatch(),
                 qPrintable(file + QStringLiteral(" includes a widget header")));
}

// The two browsing windows share what they share through browse/; neither reaches the other.
void TestLayers::windowsAreSiblings() {
    const auto all = libraries();
    QVERIFY(all.contains(QStringLiteral("coverflow")) && all.contains(QStringLiteral("listwindow")));
    QVERIFY(!below(all, QStringLiteral("listwindow")).contains(QStringLiteral("coverflow")));
    QVERIFY(!below(all, QStringLiteral("coverflow")).contains(QStringLiteral("listwindow")));
}

QTEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"
