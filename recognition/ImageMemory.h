#pragma once

// The memory of the pictures a sheet is read through, kept for the next sheet.
//
// A sheet is decoded, straightened and copied through a few pictures of tens of
// megabytes each. glibc maps a block that large on its own and unmaps it when freed, so
// every sheet page-faults its way through memory the one before gave back: a tenth of a
// scan's reading time went to it. Kept in the heap instead, the blocks are reused; the
// process holds no more than the largest sheet needed, as it did at that sheet.

namespace markvell {

// Called once, first thing in a program that reads sheets.
void keepImageMemory();

} // namespace markvell
