#pragma once

namespace platform {

// Tunes the C allocator for a program that draws frames.
//
// glibc keeps small freed blocks in "fast bins" without merging them and
// merges them all at once at the next large allocation. After a large list
// of records is released (a category's 100,000 price breaks), that one
// merge took 100-160 ms inside a single frame. Switching fast bins off
// merges every block as it is freed, which spreads the same work over the
// frees and made a whole stock store faster, not slower.
//
// All threads allocate from one arena: answers are decoded on the
// background thread and released on the loop's, and the background thread's
// arena of its own kept the freed blocks of earlier answers beside the live
// ones of later answers (a data-build run of 80,000 products peaked 55 MB
// higher). Call it once, at the start of main, before any thread starts.
void tuneAllocatorForFrames();

}  // namespace platform
