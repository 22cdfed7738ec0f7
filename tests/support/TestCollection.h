#pragma once
// A small collection directory in a temporary folder, written by a test for the fault it shows.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestCollection {
public:
    TestCollection();

    // The collection directory, ending with "/".
    QString path() const;
    QString filePath(const QString& relative) const { return path() + relative; }

    // Writes raw bytes, creating the folders on the way.
    void writeFile(const QString& relative, const QByteArray& bytes);
    // Writes text as UTF-8 with a byte-order mark (how mkcollection writes).
    void writeUtf8(const QString& relative, const QString& text);
    // A solid picture of the given size and colour (PNG unless the name ends in .bmp).
    void writeImage(const QString& relative, QSize size, QColor color);
    void makeDir(const QString& relative);
    // A PNG of a few hundred bytes whose header claims `claimed` pixels (RGB, 8 bits) and whose
    // data hold only the first rows: what a picture bomb looks like to whoever trusts headers.
    void writePictureClaiming(const QString& relative, QSize claimed);
    // Cuts an existing file to its first `keep` bytes.
    void truncateFile(const QString& relative, qint64 keep);
    // A FIFO (named pipe) that nobody writes to: opening it for reading waits forever.
    void makeFifo(const QString& relative);

    // The three files the start-up check wants, with a catalogue of `families` (each one block:
    // the name, then one variant "Regular;NAME;FILE" line) and a translation file that has the
    // file names "logo.png" and "urls.txt".
    void writeBaseFiles(const QStringList& families = {QStringLiteral("Alpha")});

    // A real font file of the distribution (DejaVu Sans), for tests that install.
    static QString systemFontFile();

private:
    QTemporaryDir fDir;
};
