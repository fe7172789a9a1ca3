#include "memory_tuning.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void r8::returnLargeBuffersToTheSystem()
{
#if defined(__GLIBC__)
    // A fixed threshold also turns the C library's adjustment off.
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

void r8::shareOneHeapAmongThreads()
{
#if defined(__GLIBC__)
    // Only heaps made after this count; it runs before any thread starts.
    mallopt(M_ARENA_MAX, 1);
#endif
}
