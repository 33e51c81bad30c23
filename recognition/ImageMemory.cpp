#include "recognition/ImageMemory.h"

#include <malloc.h>

namespace markvell {

void keepImageMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MiB (the largest glibc takes: a 300-dpi page in colour is 26 MiB)
    // come from the heap, and up to 256 MiB of freed heap stay with the process.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace markvell
