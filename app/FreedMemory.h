#pragma once

// The C library keeps the memory a program frees for its own next allocations; after the work
// of a start-up (reading the room's data, painting the art, the font database) that is several
// megabytes the client will not need again soon. This hands the free pages back to the system.
namespace FreedMemory {
// Returns the free heap pages to the system (glibc; elsewhere nothing). Costs a few milliseconds:
// called at the quiet moments after the start and after the login screen has gone.
void giveBack();
// Has every large block (from a quarter megabyte: pictures, a fading view's picture of itself
// each frame) mapped on its own and returned to the system as soon as it is freed. Without it,
// glibc raises that limit to the size of the first large block freed and serves the next ones
// from the heap, where a few megabytes freed after the start stayed resident in about half of
// the runs. Called first thing in main (glibc; elsewhere nothing).
void mapLargeBlocksApart();
} // namespace FreedMemory
