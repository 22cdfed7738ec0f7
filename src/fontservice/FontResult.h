#pragma once
// The outcome of one font-service operation: an error code and a text for people, in the manner of
// a KJob result. The registration functions stay silent towards the user; callers that can report
// (the command-line tool, the log) read these.

#include <QString>
#include <QStringList>

enum class FontError {
    None,
    UnsafeName,         // a file or value name that could leave the Fonts folder or break the registry
    NameTooLong,        // more than 512 characters
    SourceMissing,      // the collection file cannot be opened
    SourceRefused,      // not a regular file, or reached through a link that leads out of the collection
    NotAFont,           // the file does not start with a TrueType or OpenType signature
    TooLarge,           // a font file beyond the size cap, or sparse (holes cost its owner nothing)
    TooManyFiles,       // more files or variants than one operation may change
    FileTaken,          // the file in the Fonts folder belongs to another installed font
    NothingToInstall,   // an empty file name or registry name, or no font file at all
    CopyFailed,         // the font file did not arrive whole in the Fonts folder
    DeleteFailed,       // a font file could not be removed
    StillRegistered,    // after removing, the registry still names the font in another form
    FolderUnavailable,  // the Fonts folder or the registry's folder cannot be created
    WrongKind,          // a place of the service holds something else (a file where a folder belongs, ...)
    RegistryUnreadable, // the registry exists but cannot be read; it is left as it is
    RegistryWriteFailed,
    FlushFailed,   // the kernel reported a write error when the files were flushed to disk
    LockFailed,    // the registry's lock cannot be taken, or not before the deadline
    RefreshFailed, // the fontconfig refresh could not be started; the fonts are installed all the same
    NoRights,
    HelperFailed, // the privileged helper reported a failure; its text is the helper's
};

class FontResult {
public:
    FontResult() = default;
    FontResult(FontError error, const QString& text) : fError(error) {
        if (error != FontError::None)
            fTexts.append(text);
    }

    bool ok() const { return fError == FontError::None; }
    FontError error() const { return fError; }
    // Every failure's text, one per line.
    QString text() const { return fTexts.join(u'\n'); }
    // The text of the first failure; empty when ok().
    QString firstText() const { return fTexts.value(0); }

    // Keeps the first error and gathers every error text.
    void merge(const FontResult& other) {
        if (other.ok())
            return;
        if (ok())
            fError = other.fError;
        fTexts += other.fTexts;
    }

private:
    FontError fError = FontError::None;
    QStringList fTexts;
};
