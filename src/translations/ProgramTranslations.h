#pragma once
// The program's own texts, those a collection's translation file does not carry (messages of its
// own, the texts of features the collection knows nothing of), come from Qt's translation system:
// i18n/lettrino_de.ts and lettrino_en.ts, compiled by lrelease into the library's resources. Qt's
// own dialog texts (buttons of message boxes and file dialogs) come from Qt's translations.

#include <QString>

// Installs the program's and Qt's translators for `language` ("de" or "en", see detectLanguage)
// into the running application, replacing those of an earlier call. Returns whether the program's
// own catalogue for the language was found (it is built in, so false means a broken build).
bool installProgramTranslations(const QString& language);
