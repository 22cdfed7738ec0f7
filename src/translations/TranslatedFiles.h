#pragma once
// Collection files whose names depend on the user's language ("logo.png", "urls.txt"): the
// translation file gives each language its own file in sys/.

#include <QString>

// Whether `name` names a file directly inside a folder: not empty, no "/", no backslash, no "..",
// no control character.
bool isPlainFileName(const QString& name);

// baseDir (ending with "/") + "sys/" + the translation of `name` looked up without a section, the
// letter case resolved like every collection file. An empty string when the translated name is not
// a plain file name; the caller then treats the file as missing. Needs the catalogue
// (getTranslations), so the base directory must have been resolved before.
QString translatedSysFile(const QString& baseDir, const QString& name);
