/*
 * Encodes a BGR matrix as HEIC bytes in memory through libheif's C API, or returns an empty array
 * when built without MARKVELL_HAVE_LIBHEIF.
 */
#include "tests/support/HeicFiles.h"

#include <opencv2/imgproc.hpp>

#ifdef MARKVELL_HAVE_LIBHEIF
#include <libheif/heif.h>
#endif

namespace markvell::testing {

QByteArray heicOf(const cv::Mat& bgr)
{
    QByteArray bytes;
#ifdef MARKVELL_HAVE_LIBHEIF
    heif_context* context = heif_context_alloc();
    heif_image* image = nullptr;
    heif_image_create(bgr.cols, bgr.rows, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, bgr.cols, bgr.rows, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // A header over libheif's own plane, with its stride because rows may be padded. Size and type
    // already match, so cvtColor writes into the image instead of allocating.
    cv::Mat rgb(bgr.rows, bgr.cols, CV_8UC3, plane, size_t(stride));
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    // Still null when no HEVC encoder was found: bytes then stays empty, while image and context
    // are released below.
    if (encoder) {
        heif_encoder_set_lossy_quality(encoder, 92);
        heif_context_encode_image(context, image, encoder, nullptr, nullptr);
        heif_encoder_release(encoder);
        // Appends, so data handed over in several pieces stays in order; userdata is the &bytes
        // given to heif_context_write.
        heif_writer writer{1, [](heif_context*, const void* data, size_t size, void* userdata) {
                               static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), int(size));
                               return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
                           }};
        heif_context_write(context, &writer, &bytes);
    }
    heif_image_release(image);
    heif_context_free(context);
#else
    (void)bgr;
#endif
    return bytes;
}

} // namespace markvell::testing
