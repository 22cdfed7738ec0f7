#include "collection/globals.h"

QStringList splitString(const QString& text, QChar delimiter) {
    QStringList fields;
    const qsizetype n = text.size();
    if (n == 0)
        return fields;

    qsizetype i = 0;
    while (true) {
        QString field;
        if (i < n && text.at(i) == u'"') {
            // Quoted field: runs to the next quote that is not doubled; an unclosed quote takes the
            // rest of the text, delimiters included.
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            // What follows the closing quote up to the next delimiter is a field of its own.
            if (i < n && text.at(i) != delimiter) {
                fields.append(field);
                const qsizetype end = text.indexOf(delimiter, i);
                field = text.mid(i, end < 0 ? -1 : end - i);
                i = end < 0 ? n : end;
            }
        } else {
            const qsizetype end = text.indexOf(delimiter, i);
            field = text.mid(i, end < 0 ? -1 : end - i);
            i = end < 0 ? n : end;
        }
        fields.append(field);
        if (i >= n)
            break;
        ++i; // the delimiter
        if (i == n) {
            fields.append(QString()); // a delimiter at the very end gives one empty field
            break;
        }
    }
    return fields;
}
