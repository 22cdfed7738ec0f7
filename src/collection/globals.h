#pragma once
// The collection's environment: the base directory, the command line, the file helpers and the rule
// by which every text file of the collection is read.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <stdexcept>

// ---- command line --------------------------------------------------------------------------------

// The arguments the program works with: element 0 is the program file (applicationFilePath()), then
// the command-line arguments up to, not including, the first empty one. Taken from
// QCoreApplication on first use unless set before.
QStringList programArguments();
// Replaces the arguments (tests, and tools that are not the program). Element 0 is the program file.
void setProgramArguments(const QStringList& args);

// Whether the switch "/" + name is on the command line (letters a-z compared case-insensitively).
bool paramExists(const QString& name);

// ---- base directory ------------------------------------------------------------------------------

// The collection directory, always ending in "/", fixed on first call for the rest of the run.
QString getBaseDir();
// The base directory as fixed so far, without resolving it (empty before the first getBaseDir()).
QString cachedBaseDir();
// Forgets the base directory so that the next getBaseDir() resolves it again (tests only).
void resetBaseDir();
// Fixes the base directory to `dir` (a trailing "/" is added): the collection chosen at start-up
// when neither the command line nor the program's folder holds one, before anything of it is read.
void chooseBaseDir(const QString& dir);
// The argument the user meant as the collection: the one getBaseDir() takes (the last that names an
// existing directory), else the last argument that is neither a switch ("/" and a name without a
// further "/", such as "/nogl") nor an option ("-" first) and so names a missing folder or a file;
// empty when the command line names none.
QString collectionArgument();

// ---- files of the collection ---------------------------------------------------------------------

// The path of an existing file or directory that matches `path` element by element, ignoring letter
// case where the exact name does not exist (collections are authored on Windows). Returns `path`
// unchanged when nothing matches, so callers can go on and fail naturally.
QString findCollectionFile(const QString& path);

// P + ".png" if that file exists (letter case ignored), else P + ".bmp" (also letter-case resolved).
QString getImageFile(const QString& pathWithoutExtension);
// Width and height of an image file as its header gives them, within the limits of
// CollectionPicture.h, without decoding it; (0, 0) when it is missing, no regular file, beyond the
// limits or no picture. A picture damaged after its header has its header's size.
QSize getImageSize(const QString& fileName);

// Fields of `text` cut at `delimiter`, with double-quoted fields; nothing is trimmed.
QStringList splitString(const QString& text, QChar delimiter);

// ---- text files ----------------------------------------------------------------------------------

class TextFileError : public std::runtime_error {
public:
    TextFileError(const QString& fileName, const QString& reason);
    QString fileName() const { return fFileName; }
    QString reason() const { return fReason; }

private:
    QString fFileName;
    QString fReason;
};

// Decodes a whole file: a byte-order mark selects UTF-8, UTF-16 LE or BE (mark dropped), anything
// else is Windows-1252. A NUL character ends the text.
QString decodeText(const QByteArray& bytes);
// Cuts text into lines at CR LF, CR and LF; a break at the very end adds no empty line.
QStringList splitLines(const QString& text);
// Calls f(QStringView line) for every line of `text` as splitLines cuts them, without copying, for
// readers of large files that keep only part of each line.
template <typename F> void forEachLine(QStringView text, F&& f) {
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c != u'\r' && c != u'\n')
            continue;
        f(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A break at the very end adds no empty line.
    if (start < n)
        f(text.sliced(start));
}
// The largest text file of a collection read: a catalogue of thousands of families takes a few
// megabytes; a larger file is refused rather than read into memory.
inline constexpr qint64 kMaxTextFileBytes = 64ll * 1024 * 1024;
// Reads a whole text file into lines by the two rules above (letter case of the path ignored where
// the exact name does not exist). Throws TextFileError when the file cannot be opened or read (a
// directory, a FIFO or a device counts as missing and is never opened) or is larger than
// kMaxTextFileBytes.
QStringList readTextFile(const QString& fileName);
// The whole decoded text of a file, before it is cut into lines; throws like readTextFile.
QString readTextFileContents(const QString& fileName);
