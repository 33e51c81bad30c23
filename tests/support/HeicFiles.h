#pragma once

// Photos as a phone saves them, for the tests that read a folder of them.

#include <QByteArray>

#include <opencv2/core.hpp>

namespace markvell::testing {

// The BGR image as HEVC in a HEIF file, written by libheif's own encoder. Empty when
// this libheif has no HEVC encoder, or the build has no libheif.
QByteArray heicOf(const cv::Mat& bgr);

} // namespace markvell::testing
