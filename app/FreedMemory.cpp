#include "app/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void FreedMemory::mapLargeBlocksApart()
{
#if defined(__GLIBC__)
    // A fixed threshold also keeps the heap's trim threshold at its default (128 KiB), so freed
    // space at the top of the heap goes back too.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}
