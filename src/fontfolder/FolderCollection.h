#pragma once
// A scanned folder of font files as the families a catalogue would give: each family's variants
// named by their own files in the folder (the folder is never written to, so its files are
// installed from where they lie), its cover drawn from its regular style with its samples, and the
// folder's name in place of a collection's logo.

#include "collection/Catalogue.h"
#include "fontfolder/FolderScan.h"

#include <QImage>
#include <QSize>
#include <QStringList>

// The size of a folder family's cover: the collection tool's preview size.
inline constexpr QSize kFolderPreviewSize(300, 200);

struct FolderCollection {
    FontObjects families; // in the scan's order
    // Files left out of a family: a variant's files lie apart from the family's others, or its
    // OpenType file is named unlike its TrueType one (one name per variant names both).
    QStringList notes;
    bool hasOpenType = false; // some family has an OpenType file
};

// The families of `scan`: a family's TrueType files are looked for in the folder that holds most
// of them, its OpenType files likewise; a variant's file name is its file's name without the
// extension.
FolderCollection folderCollection(const FolderScan& scan, QSize previewSize = kFolderPreviewSize);

// The logo of a folder of font files: its name, and under it how many families it gave and how
// many files were left out, light on a transparent ground, at most `maxSize` wide.
QImage folderLogo(const QString& folderName, const QString& summary, QSize maxSize);

// The installed mark of a folder's families (which have no collection to take one from): a
// light tick on a green disc in the middle of a transparent picture of `size`.
QImage folderCheckMark(QSize size = QSize(32, 32));
