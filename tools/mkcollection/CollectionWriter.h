#pragma once
// Writes a whole collection directory from a plan.

#include "LinkEntry.h"
#include "PlannedFamily.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

struct CollectionSettings {
    QString outDir;
    QSize pictureSize{300, 200};
    QString collectionName = QStringLiteral("Lettrino");
    QList<LinkEntry> links;
};

class CollectionWriter {
public:
    explicit CollectionWriter(CollectionSettings settings);

    // Writes fonts, pictures, catalogue, translation file and link lists. False when a file could
    // not be written; errors() says which.
    bool write(const QList<PlannedFamily>& families);
    QStringList errors() const { return fErrors; }

    // The project pages of well-known free font families in the collection (by family name prefix).
    static QList<LinkEntry> knownProjectLinks(const QList<PlannedFamily>& families);

private:
    bool writeBytes(const QString& relative, const QByteArray& bytes);
    bool writeImage(const QString& relative, const QImage& image);
    bool copyFont(const QString& source, const QString& relative);
    QByteArray linkListText(LinkLanguage language) const;

    CollectionSettings fSettings;
    QStringList fErrors;
};
