#pragma once

// The memory of the pictures a sheet is read through, kept for the next sheet.
//
// A sheet is decoded, straightened and copied through a few pictures of tens of
// megabytes each. glibc maps a block that large on its own and unmaps it when freed, so
// every sheet page-faults its way through memory the one before gave back: a tenth of a
// scan's reading time went to it. Kept in the heap instead, the blocks are reused; each
// reading thread's arena holds no more than its largest sheet needed, until
// releaseImageMemory gives it back.

namespace markvell {

// Called once, first thing in a program that reads sheets.
void keepImageMemory();
// What the arenas keep, given back to the system: when a run of sheets has ended and
// the program goes on without one (the window).
void releaseImageMemory();

} // namespace markvell
