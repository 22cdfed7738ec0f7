#pragma once
// Changes of the Fonts folder and the registry that are made as one: everything between the start
// and commit() happens under the registry's lock, so that concurrent runs end in the state of one
// of them, and every registry value names a whole file, also after a kill or a power cut.
//
// The start takes the lock (waiting a bounded time), finishes what a killed run left, and makes
// sure the registry can be changed (readable or missing, space for its new copy): otherwise every
// step fails and nothing is copied. Copies go to temporaries in the Fonts folder; commit() then
// brings every file's and the registry's data to the disk, renames the copies into place, syncs the
// folder, renames the registry into place, syncs its folder, and last deletes the files no value
// names any more. Destroyed without commit(), nothing of it is applied.
//
// The Fonts folder is shared by every collection and every user: a file that a registry value
// names belongs to that value. A commit never replaces a file that a value it does not set names,
// and it deletes only files that the values it deleted or changed named and that no value names
// afterwards, so one collection can neither overwrite nor delete another's fonts.

#include "fontservice/FontResult.h"

#include <QString>

class RegistryChange;

class FontTransaction {
public:
    virtual ~FontTransaction() = default;

    // ok when the transaction started: the lock is held and the registry can be changed.
    virtual FontResult startResult() const = 0;
    // Copies `sourcePath`, a file inside `collectionDir`, to the Fonts folder under the bare
    // `fileName` (in place at commit). Refused unless it is a regular font file reached inside
    // the collection, within the size limit and without holes, and there is room for it.
    virtual FontResult copyFontFile(const QString& collectionDir, const QString& sourcePath,
                                    const QString& fileName) = 0;
    // Applied at commit to the registry as read under the lock; a value set here whose file's copy
    // failed or was refused at commit is not written. The files that values deleted or changed
    // here named go at commit, unless a value still names them.
    virtual FontResult changeRegistry(const RegistryChange& change) = 0;
    // Applies every step; the outcome of what failed only now (a full disk, a flush error, a file
    // that belongs to another font).
    virtual FontResult commit() = 0;
};
