#pragma once

namespace markvell::bench {

// Times listing and decoding every page of a short and a long stack (PDF and TIFF, small
// pages, so that what a page costs beyond its own pixels shows), and prints the time
// per page of the long stack over that of the short one: 1 when a page costs the same
// however many pages come before it.
void runStackTiming(int shortPages, int longPages);

} // namespace markvell::bench
