#include "translations/ProgramTranslations.h"

#include "translations/TranslationsLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The application owns the translators; their names find them again when the language changes.
constexpr auto kProgramTranslator = "lettrino-program-translator";
constexpr auto kQtTranslator = "lettrino-qt-translator";

// Loads and installs one catalogue as a child of the application; false when it is not there.
bool install(const QString& name, const QString& folder, const char* objectName) {
    QCoreApplication* app = QCoreApplication::instance();
    for (QTranslator* old :
         app->findChildren<QTranslator*>(QLatin1String(objectName), Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    auto* translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(objectName));
    if (!translator->load(name, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installProgramTranslations(const QString& language) {
    const bool found =
        install(QStringLiteral("lettrino_") + language, QStringLiteral(":/i18n"), kProgramTranslator);
    if (!found)
        qCWarning(lcTranslations) << "no built-in translation for" << language;
    // Qt's own texts: missing on a machine without Qt's translations, which leaves them English.
    install(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            kQtTranslator);
    return found;
}
