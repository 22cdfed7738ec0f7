#include "browse/StartupCollection.h"

#include "browse/BrowseLog.h"
#include "browse/CollectionChooser.h"
#include "browse/FontFolderOpening.h"
#include "browse/WindowCaption.h"
#include "collection/CollectionLookup.h"
#include "collection/globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

namespace {

void tell(const QString& message, QWidget* parent = nullptr) {
    QMessageBox box(QMessageBox::Information, browsingWindowCaption(), message, QMessageBox::Ok, parent);
    // Paths come from the command line and the media: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString withTrailingSlash(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// Where removable media usually show up for this user, else the home folder.
QString defaultStartFolder() {
    const QString user = qEnvironmentVariable("USER");
    for (const QString& folder : {QStringLiteral("/media/") + user, QStringLiteral("/run/media/") + user}) {
        if (!user.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace

QString startupMessage(const QString& lookedIn) {
    return QCoreApplication::translate("StartupCollection",
                                       "This program can only be started from a CD-ROM") +
           u'\n' +
           QCoreApplication::translate(
               "StartupCollection", "No font collection was found in %1 or at the top of a mounted medium.")
               .arg(QDir::toNativeSeparators(lookedIn));
}

QString noCollectionAtMessage(const QString& path) {
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return QCoreApplication::translate("StartupCollection",
                                           "There is no font collection at %1: no such folder.")
            .arg(shown);
    if (!info.isDir())
        return QCoreApplication::translate("StartupCollection",
                                           "%1 holds no font collection: it is a file, not a folder.")
            .arg(shown);
    const QString missing = firstMissingBaseFile(withTrailingSlash(path));
    return QCoreApplication::translate("StartupCollection",
                                       "The folder %1 holds no font collection: it has no %2.")
        .arg(shown, missing);
}

std::optional<QString> chooseCollectionFolder(const QString& startFolder, QWidget* parent) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("StartupCollection", "Choose the folder of a font collection"),
        startFolder);
    dialog.setObjectName(QStringLiteral("CollectionFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog, so that it can say what to pick (and looks the same on every desktop).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::Accept, QCoreApplication::translate("StartupCollection", "Open"));
    auto* explanation = new QLabel(
        QCoreApplication::translate(
            "StartupCollection",
            "No font collection was found in the program's folder or on a mounted medium. Choose the "
            "folder of the collection: it holds setup.lng and the folder sys with fonts.txt and logo.png "
            "(on a CD-ROM or a USB stick mostly its top folder), or a folder of font files."),
        &dialog);
    explanation->setObjectName(QStringLiteral("CollectionFolderExplanation"));
    explanation->setWordWrap(true);
    dialog.setAccessibleDescription(explanation->text());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(explanation, grid->rowCount(), 0, 1, grid->columnCount());

    while (dialog.exec() == QDialog::Accepted) {
        const QStringList picked = dialog.selectedFiles();
        if (picked.isEmpty())
            continue;
        const QString folder = withTrailingSlash(picked.first());
        if (isCollectionFolder(folder) || isFontFolder(folder))
            return folder;
        qCInfo(lcBrowse) << "start-up: the folder picked holds no collection:" << folder;
        tell(noCollectionAtMessage(picked.first()), &dialog);
        dialog.setDirectory(picked.first());
    }
    return std::nullopt;
}

std::optional<QString> findCollectionAtStartup(const QString& baseDir) {
    const QString given = collectionArgument();
    if (!given.isEmpty()) {
        qCInfo(lcBrowse) << "start-up: the path given holds no collection:" << given;
        tell(noCollectionAtMessage(given));
        return std::nullopt;
    }

    QStringList found = collectionsIn(mediaPlaces());
    found.removeAll(withTrailingSlash(QDir::cleanPath(baseDir)));
    qCInfo(lcBrowse) << "start-up: collections on the media:" << found;
    if (found.size() == 1)
        return found.first();

    bool pickFolder = found.isEmpty();
    if (!pickFolder) {
        CollectionChooser chooser(found);
        chooser.exec();
        if (!chooser.chosenCollection().isEmpty())
            return chooser.chosenCollection();
        pickFolder = chooser.otherFolderAsked();
    }
    if (pickFolder) {
        if (const std::optional<QString> folder = chooseCollectionFolder(defaultStartFolder()))
            return folder;
    }
    tell(startupMessage(baseDir));
    return std::nullopt;
}
