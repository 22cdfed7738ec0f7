#pragma once
// What fontconfig lists, as a program started now with this process's environment sees it: the
// font files under a folder, by their names there, sorted.

#include <QString>
#include <QStringList>

QStringList fcListFiles(const QString& folder);
