#pragma once
// A font file that a run leaves out of the collection, and why.

#include <QString>

struct SkippedFile {
    QString path;
    QString reason;
};
