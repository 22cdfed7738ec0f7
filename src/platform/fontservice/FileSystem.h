#pragma once
// The few POSIX file steps the font service needs, where Qt's file classes cannot promise them:
// explicit modes whatever the umask, replacement by rename, no following of links, flush to disk.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// Creates the directory and any missing parents with mode 0755; true when it exists afterwards.
bool ensureDirectory(const QString& path);

enum class ReadOutcome { Read, Missing, Failed };
// Reads a regular file whole; `st` receives the opened file's status.
ReadOutcome readWholeFile(const QByteArray& path, QByteArray& bytes, struct stat& st);

// Writes `bytes` to a temporary file beside `path` (mode 0644) and renames it over `path`, so that `path`
// holds the old or the new content at every moment.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// Copies the regular file `source` to `folder` + `fileName` by way of a temporary file in `folder`
// (mode 0644) renamed over the target: a program that has the old file mapped keeps it.
// True only when the whole file arrived.
bool copyFileAtomically(const QString& source, const QString& folder, const QString& fileName,
                        QString* error);

// Flushes everything written to the file system that holds `path` to disk (one journal commit
// instead of one per file). True when the kernel reported no write error.
bool flushFileSystem(const QString& path, QString* error);
