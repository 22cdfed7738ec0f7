#include "fontfolder/FontconfigCharacters.h"

CharacterSet characterSetOf(const FcCharSet* charset) {
    CharacterSet characters;
    if (!charset)
        return characters;
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(charset, map, &next)) {
        for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word)
            for (int bit = 0; bit < 32 && map[word]; ++bit)
                if (map[word] & (FcChar32(1) << bit))
                    characters.append(base + FcChar32(word) * 32 + FcChar32(bit));
    }
    return characters;
}
