#include "app/MemoryArenas.h"

#include <malloc.h>

// glibc gives every thread that allocates its own arena, up to eight per core. The picture
// decoders and the kept-picture reader allocate on their threads and the GUI thread frees, so
// each arena keeps freed memory of its own: on long moves across 10,000 covers that held some
// 20 MB more at the peak than two arenas do. Big pictures are mapped outside the arenas anyway,
// so the decoders hardly contend for the two.
int& limitMemoryArenas(int& argc) {
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 2);
#endif
    return argc;
}
