/*
 * Chooses turns from the marker's position, then either applies them to the pixels or multiplies
 * them into one matrix, in the same order.
 */
#include "recognition/Orientation.h"

namespace markvell {

std::vector<cv::RotateFlags> uprightTurns(cv::Size size, cv::Point2f markerCentre)
{
    std::vector<cv::RotateFlags> turns;
    if (markerCentre.y > size.height - 0.2 * size.height)
        turns.push_back(cv::ROTATE_180);
    if (markerCentre.x < 0.1 * size.width) {
        turns.push_back(cv::ROTATE_90_CLOCKWISE);
        // The next test measures against the swapped sides: 1000 x 1400 with the marker at x = 50
        // becomes 1400 wide, and 50 is not beyond 1260.
        size = cv::Size(size.height, size.width);
    }
    if (markerCentre.x > size.width - 0.1 * size.width)
        turns.push_back(cv::ROTATE_90_COUNTERCLOCKWISE);
    return turns;
}

void turnUpright(cv::Mat& image, cv::Point markerCentre)
{
    for (const cv::RotateFlags how : uprightTurns(image.size(), markerCentre)) {
        cv::Mat turned;
        cv::rotate(image, turned, how);
        image = turned;
    }
}

cv::Matx33d turnMap(cv::Size size, const std::vector<cv::RotateFlags>& turns, cv::Size* turnedSize)
{
    cv::Matx33d map = cv::Matx33d::eye();
    for (const cv::RotateFlags how : turns) {
        // The last index, not the size, lands pixels on pixels: clockwise on a 1400-high image,
        // (0, 0) goes to (1399, 0).
        const double lastX = size.width - 1, lastY = size.height - 1;
        cv::Matx33d step;
        if (how == cv::ROTATE_180) {
            step = cv::Matx33d(-1, 0, lastX, 0, -1, lastY, 0, 0, 1);
        } else {
            step = how == cv::ROTATE_90_CLOCKWISE ? cv::Matx33d(0, -1, lastY, 1, 0, 0, 0, 0, 1)
                                                  : cv::Matx33d(0, 1, 0, -1, 0, lastX, 0, 0, 1);
            size = cv::Size(size.height, size.width);
        }
        // Multiplied from the left, so that earlier turns act on the point first.
        map = step * map;
    }
    if (turnedSize)
        *turnedSize = size;
    return map;
}

} // namespace markvell
