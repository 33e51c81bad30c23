#include "recognition/ImageMemory.h"

#include <malloc.h>

namespace markvell {

void keepImageMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the largest glibc takes; a 300-dpi page in colour is 25 MiB)
    // come from the heap, and up to 256 MiB of freed heap stay with each arena.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void releaseImageMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace markvell
