#pragma once
// The names of the writing systems as the writing-system choice shows them, in the program's
// language.

#include <QFontDatabase>
#include <QString>

QString writingSystemName(QFontDatabase::WritingSystem system);
