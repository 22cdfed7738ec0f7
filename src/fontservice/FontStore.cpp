#include "fontservice/FontStore.h"

#include "fontservice/FontPaths.h"
#include "fontservice/LocalFontStore.h"

namespace {

FontStore* gStore = nullptr;

} // namespace

FontStore& fontStore() {
    static LocalFontStore local;
    return gStore ? *gStore : local;
}

FontStore& userFontStore() {
    static LocalFontStore user([] { return FontPlacePaths{userFontsFolderPath(), userFontRegistryPath()}; });
    return user;
}

FontStore* setFontStore(FontStore* store) {
    FontStore* previous = gStore;
    gStore = store;
    return previous;
}
