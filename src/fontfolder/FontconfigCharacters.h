#pragma once
// fontconfig's character sets as our own.

#include "fontfolder/CharacterSet.h"

#include <fontconfig/fontconfig.h>

CharacterSet characterSetOf(const FcCharSet* charset);
