#pragma once
// The sample a family's covers show when they are drawn from its own font file: the first of the
// texts previewCandidates() offers that the font draws with glyphs of its own, every line of it,
// as the collection tool chooses its preview's text.

#include "fontfiles/TextShaper.h"
#include "fontfolder/PreviewText.h"

#include <QList>

// Empty when the font draws none of them (the collection tool leaves such a family out).
PreviewText firstDrawnSample(const QList<PreviewText>& candidates, TextShaper& shaper);
