#pragma once
// How the process's allocator treats the large arrays of a run, set once at the start of each
// program (the CLI, the window, the benchmarks) before anything large is allocated.
//
// A run allocates and frees arrays of the text's length stage after stage. glibc's allocator
// serves a large block from its own heap once an earlier one of that size was freed (its mmap
// threshold follows the blocks freed, up to 32 MiB), and a block freed inside the heap stays
// resident until the heap's top is trimmed: the freed stages then add to the next stages'
// peak. With a fixed threshold every block of a few MiB and more is mapped on its own and
// unmapped when freed, and the resident set follows what a run holds. Does nothing with any
// other C library.

namespace morivane::platform {

void ReturnLargeBlocksToTheSystem();

}  // namespace morivane::platform
