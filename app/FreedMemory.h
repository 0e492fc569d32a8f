#pragma once

// The C library keeps the memory a program frees for its own next allocations; after the work
// of a start-up (reading the room's data, painting the art, the font database) that is several
// megabytes the client will not need again soon. This hands the free pages back to the system.
namespace FreedMemory {
// Returns the free heap pages to the system (glibc; elsewhere nothing). Costs a few milliseconds:
// called at the quiet moments after the start and after the login screen has gone.
void giveBack();
} // namespace FreedMemory
