#pragma once
// A file of a collection, opened for reading. A collection comes from a medium or a download the
// user does not control, so any of its names may stand for a FIFO (opening it waits for a writer
// forever), a device (opening one can have effects of its own) or a directory. Only a regular file
// is ever opened for reading, decided on the file itself rather than on its name, which could be
// swapped between a check and the open; anything else counts as missing.
//
// The path is taken as it is: finding a name in another letter case is findCollectionFile()'s job.

#include <QFile>
#include <QString>

class CollectionFile : public QFile {
public:
    enum class Status { NotOpen, Open, Missing, NotRegular, Unreadable };
    // Buffered suits whoever reads the file whole; a picture decoder reads unbuffered, so that
    // each of its reads reaches the file as asked and readsPastEnd() tells what it asked for.
    enum class Buffering { Buffered, Unbuffered };

    explicit CollectionFile(const QString& path);

    // Opens the file for reading; false when it is missing, is no regular file or cannot be
    // opened, and then status() and problem() say which.
    bool openForReading(Buffering buffering = Buffering::Buffered);
    Status status() const { return fStatus; }
    // Why the file could not be opened or read, for messages; empty while all is well.
    QString problem() const { return fProblem; }

    // How the reads so far met the end of the file: a read that got less than it asked for, and
    // one that asked again when nothing was left. A reader that asks for exactly what it needs
    // met a file that ends too early in either case; one that reads ahead in blocks always gets
    // a short last block, and only asking again shows that it wanted more.
    struct EndOfFile {
        bool shortRead = false;
        bool readAfterEnd = false;
    };
    EndOfFile endOfFile() const { return fEnd; }
    void forgetEndOfFile() { fEnd = {}; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    Status fStatus = Status::NotOpen;
    QString fProblem;
    EndOfFile fEnd;
};
