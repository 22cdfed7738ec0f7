#pragma once
// Synthetic collections for the benchmarks: many families, each with its own preview picture.

#include <QSize>
#include <QString>
#include <QStringList>

struct SyntheticCollectionOptions {
    int families = 1000;
    int variantsPerFamily = 4;
    QSize pictureSize{300, 200};
    // When above 0, only this many pictures are drawn and every family's picture file is a hard
    // link to one of them (a regular file of its own name), so that a very large collection is made
    // quickly and takes little disk.
    int distinctPictures = 0;
};

// Writes (or reuses, when a previous run left the same one there) a complete collection under
// `parentDir` and returns its directory, ending with "/". Needs a QGuiApplication for the pictures.
// With `fontFiles`, every variant has a font file in truetype/: these real font files, copied into
// the collection once and taken in turn, each variant's file a hard link to one of them.
QString makeSyntheticCollection(const QString& parentDir, const SyntheticCollectionOptions& options,
                                const QStringList& fontFiles = {});

// The scratch folder benchmarks keep their files in: LETTRINO_BENCH_SCRATCH when set, else a folder
// in the system's temporary directory.
QString benchScratchDir();

// A folder of that name in the scratch folder, emptied (or made) for a run: a user's cache, say.
QString freshScratchFolder(const QString& name);
