#include "platform/core/Allocator.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void tuneAllocatorForFrames() {
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace platform
