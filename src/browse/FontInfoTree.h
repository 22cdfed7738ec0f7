#pragma once
// What each style's font file says of itself, for the details: one branch per style, headed by
// its file, with the rows full name, style, version, designer or maker, licence (and its address,
// which Enter or a double click opens), copyright, format, number of glyphs and writing systems;
// a file that cannot be read says so in its branch.

#include "fontfiles/FontInfo.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

class FontInfoTree : public QTreeWidget {
    Q_OBJECT
public:
    struct Style {
        QString fileName; // heads the branch
        FontInfo info;
    };

    explicit FontInfoTree(QWidget* parent = nullptr);

    // Replaces the branches; the first one is opened.
    void setStyles(const QList<Style>& styles);

    // The rows' labels and values as shown, for the details and for tests.
    static QList<std::pair<QString, QString>> rowsOf(const FontInfo& info);
    static QString formatText(FontOutlines outlines);
};
