#pragma once
// Windows-1252, the code page the collections are authored in. Qt offers it only through ICU,
// which is not always built in, so the table lives here.

#include <QByteArrayView>
#include <QString>

// Decodes every byte: the five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) become the
// C1 control characters of the same value, as Windows itself decodes them.
QString decodeWindows1252(QByteArrayView bytes);
