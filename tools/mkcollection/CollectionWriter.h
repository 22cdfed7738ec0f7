#pragma once
// Writes a whole collection directory from a plan.

#include "LinkEntry.h"
#include "fontfolder/PlannedFamily.h"
#include "fontfolder/PreviewText.h"
#include "fontfolder/SkippedFile.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class SystemFonts;

struct CollectionSettings {
    QString outDir;
    QSize pictureSize{300, 200};
    QString collectionName = QStringLiteral("Lettrino");
    QList<LinkEntry> links;
};

// Told as the run goes on: after every family, whether written or left out.
struct WriteListener {
    std::function<void(qsizetype done, qsizetype total)> progress;
    std::function<void(const PlannedFamily& family, const PreviewText& shown)> familyWritten;
};

struct WriteResult {
    int families = 0;
    int fontFiles = 0;
    int previews = 0;
    QList<SkippedFile> skipped; // families left out whole: no preview could be made, or a file failed
    QStringList errors;         // files that could not be written
    QStringList notes;
};

class CollectionWriter {
public:
    CollectionWriter(CollectionSettings settings, const SystemFonts& systemFonts);

    // Writes fonts, pictures, catalogue, translation file and link lists. A family is written
    // whole or not at all: when its preview cannot be made or one of its files cannot be written,
    // what was written of it is removed and it stays out of the catalogue. The catalogue and the
    // other files of sys/ are written last, and not at all when no family could be written.
    WriteResult write(const QList<PlannedFamily>& families, const WriteListener& listener);

    // The project pages of well-known free font families in the collection (by family name prefix).
    static QList<LinkEntry> knownProjectLinks(const QList<PlannedFamily>& families);

private:
    bool writeBytes(const QString& relative, const QByteArray& bytes, WriteResult& result);
    bool writeImage(const QString& relative, const QImage& image, WriteResult& result);
    bool copyFont(const QString& source, const QString& relative, WriteResult& result);
    QByteArray linkListText(LinkLanguage language) const;

    CollectionSettings fSettings;
    const SystemFonts& fSystemFonts;
};
