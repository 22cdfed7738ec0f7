#pragma once
// What the caption line and the details dialog say when a family is already on this computer from
// elsewhere than Lettrino.

#include "fontfiles/FontsOnThisComputer.h"

#include <QString>

// "Also installed on this computer: DejaVu Sans, from /usr/share/fonts/truetype/dejavu": the
// family names the fonts give and the folders they are in, each once, in the order found (at most
// three folders, then "…"). Empty when there are no fonts.
QString alsoInstalledNotice(const QList<FontOnThisComputer>& fonts);
