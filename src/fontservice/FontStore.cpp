#include "fontservice/FontStore.h"

#include "fontservice/LocalFontStore.h"

namespace {

FontStore* gStore = nullptr;

} // namespace

FontStore& fontStore() {
    static LocalFontStore local;
    return gStore ? *gStore : local;
}

FontStore* setFontStore(FontStore* store) {
    FontStore* previous = gStore;
    gStore = store;
    return previous;
}
