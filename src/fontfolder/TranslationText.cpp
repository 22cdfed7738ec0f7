#include "fontfolder/TranslationText.h"

namespace {

const QString kMainform = QStringLiteral("mainform");
const QString kAbout = QStringLiteral("About");
const QString kDetails = QStringLiteral("Details");

} // namespace

QString englishLogoName() {
    return QStringLiteral("logo_en.png");
}

QString englishLinkListName() {
    return QStringLiteral("urls_en.txt");
}

const QList<TranslationEntry>& translationInventory() {
    static const QList<TranslationEntry> inventory = {
        {kMainform, QStringLiteral("Lettrino Starter Edition"), QStringLiteral("Lettrino Starter Edition")},
        {kMainform, QStringLiteral("BtnInstall"), QStringLiteral("BtnInstall")},
        {kMainform, QStringLiteral("Über"), QStringLiteral("About")},
        {kMainform, QStringLiteral("Details"), QStringLiteral("Details")},
        {kMainform, QStringLiteral("TrueType"), QStringLiteral("TrueType")},
        {kMainform, QStringLiteral("OpenType"), QStringLiteral("OpenType")},
        {kMainform, QStringLiteral("Schrift installieren"), QStringLiteral("Install font")},
        {kMainform, QStringLiteral("Schrift deinstallieren"), QStringLiteral("Uninstall font")},
        {kMainform,
         QStringLiteral(
             "Um Schriften zu (de)installieren müssen Sie dieses Programm als Administrator ausführen!"),
         QStringLiteral("To install or uninstall fonts you must run this program as administrator!")},
        {kMainform, QStringLiteral("Dieses Programm kann nur von einer CD-ROM aus gestartet werden"),
         QStringLiteral("This program can only be started from a CD-ROM")},

        {kAbout, QStringLiteral("Über"), QStringLiteral("About")},
        {kAbout, QStringLiteral("Lettrino Starter Edition"), QStringLiteral("Lettrino Starter Edition")},
        {kAbout, QStringLiteral("Freie Schriften für jeden Rechner"),
         QStringLiteral("Free fonts for every computer")},
        {kAbout, QStringLiteral("Schließen"), QStringLiteral("Close")},

        {kDetails, QStringLiteral("Details"), QStringLiteral("Details")},
        {kDetails, QStringLiteral("Schließen"), QStringLiteral("Close")},
        {kDetails, QStringLiteral("txtTitleFormatted"), QStringLiteral("txtTitleFormatted")},
        {kDetails, QStringLiteral("Die Schriftfamilie %s enthält %d Schriftschnitte."),
         QStringLiteral("The font family %s contains %d styles.")},

        {QString(), QStringLiteral("logo.png"), englishLogoName()},
        {QString(), QStringLiteral("urls.txt"), englishLinkListName()},
    };
    return inventory;
}

QStringList translationLines() {
    // Entry lines are cut by position: opening character, code, "]", one delimiter, the text, one
    // closing character. The delimiter and the closing character are never read, so any text fits.
    const auto entry = [](const char* code, const QString& text) {
        return u'[' + QLatin1String(code) + QLatin1String("]\"") + text + u'"';
    };
    QStringList lines;
    bool first = true;
    QString section;
    for (const TranslationEntry& e : translationInventory()) {
        if (first || e.section != section) {
            section = e.section;
            lines += QLatin1String("-- ") + section;
        } else {
            lines += QString();
        }
        first = false;
        lines += entry("de", e.de);
        lines += entry("en", e.en);
    }
    return lines;
}

QByteArray translationText() {
    return QByteArray("\xEF\xBB\xBF") +
           (translationLines().join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}
