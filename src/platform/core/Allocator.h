#pragma once

namespace platform {

// Tunes the C allocator for a program that draws frames.
//
// glibc keeps small freed blocks in "fast bins" without merging them and
// merges them all at once at the next large allocation. After a large list
// of records is released (a category's 100,000 price breaks), that one
// merge took 100-160 ms inside a single frame. Switching fast bins off
// merges every block as it is freed, which spreads the same work over the
// frees and made a whole stock store faster, not slower. Call it once, at
// the start of main, before any thread starts.
void tuneAllocatorForFrames();

}  // namespace platform
