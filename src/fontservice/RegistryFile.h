#pragma once
// The font registry's file: a map from value names (compared without regard to letter case) to the
// bare file names of installed fonts, in a text format a person can read:
//
//   # comment
//   "Open Sans Bold (TrueType)" = "OpenSans-Bold.ttf"
//
// Inside the quotes a backslash escapes: \\ \" \n \r \t and \uXXXX for any other control
// character, lone surrogate, byte-order mark (U+FEFF) or noncharacter, which readers of UTF-8
// drop or refuse, so every value name survives a round trip. A line that is not of
// this form is kept byte for byte when the file is written again, so nothing of a damaged file or
// of a newer format is lost.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class RegistryFile {
public:
    // A new registry: a comment header and no values.
    static RegistryFile empty();
    static RegistryFile parse(const QByteArray& bytes);
    QByteArray serialize() const;

    std::optional<QString> value(const QString& name) const;
    // The data of every line with that name: one, or several in a hand-edited file (the first first).
    QStringList dataOf(const QString& name) const;
    qsizetype valueCount() const { return fIndex.size(); }
    // Every value as name=data, by name (the first of duplicate names only).
    QMap<QString, QString> values() const;
    // Every value line in file order, duplicates too.
    void forEachValue(const std::function<void(const QString& name, const QString& data)>& visit) const;
    // The lines kept as they stand because they are neither values nor comments.
    qsizetype unparsedLineCount() const;

    // Replaces every value of that name (any letter case) by one value, at the place of the first.
    // Like deleteValue, at a cost that does not grow with the file, so that a change of many values
    // costs in proportion to them.
    void setValue(const QString& name, const QString& data);
    // Deletes every value of that name; returns whether one was there.
    bool deleteValue(const QString& name);

    static QByteArray encodeLine(const QString& name, const QString& data);

private:
    // Removed: a value deleted since the file was read, left out when it is written.
    enum class LineKind { Value, Comment, Unparsed, Removed };
    struct Line {
        LineKind kind = LineKind::Unparsed;
        QByteArray raw; // the bytes as read, or empty for a line made here
        QString name;
        QString data;
    };

    void rebuildIndex();
    // Marks the later lines of a name removed.
    void removeDuplicates(const QString& folded);
    static QString foldName(const QString& name) { return name.toCaseFolded(); }

    std::vector<Line> fLines;
    QHash<QString, qsizetype> fIndex; // folded name -> first line that holds it
    // folded name -> the later lines that hold it too (only a hand-edited file has any)
    QHash<QString, std::vector<qsizetype>> fDuplicates;
};
