#pragma once
// The strings of a font's 'name' table, each record checked against the table's end. Of the
// records for one name, the English one for Windows is taken, then any English one, then the
// Unicode platform's, then any other language's, then the old Macintosh one.

#include <QByteArrayView>
#include <QHash>
#include <QString>

// The names the details show, by their numbers in the table.
enum class FontNameId : quint16 {
    Copyright = 0,
    Family = 1,
    Subfamily = 2,
    FullName = 4,
    Version = 5,
    Manufacturer = 8,
    Designer = 9,
    LicenceDescription = 13,
    LicenceUrl = 14,
    TypographicSubfamily = 17,
};

class NameTable {
public:
    // The names of `table`; a record pointing outside the table, or in an encoding that cannot
    // be decoded, is left out. A table too short for its own header has no names.
    static NameTable read(QByteArrayView table);

    // The name without control characters and without space at either end; empty when the font
    // has none.
    QString name(FontNameId id) const { return fNames.value(quint16(id)).text; }
    bool isEmpty() const { return fNames.isEmpty(); }

private:
    struct Chosen {
        QString text;
        int rank = 0; // lower is better
    };
    QHash<quint16, Chosen> fNames;
};
