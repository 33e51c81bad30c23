/*
 * Turns an image upright through three position tests on its marker's centre.
 */
#include "recognition/Orientation.h"

#include <opencv2/core.hpp>

namespace markvell {

namespace {
void turn(cv::Mat& image, cv::RotateFlags how)
{
    cv::Mat turned;
    cv::rotate(image, turned, how);
    image = turned;
}
} // namespace

void turnUpright(cv::Mat& image, cv::Point markerCentre)
{
    if (markerCentre.y > image.rows - 0.2 * image.rows)
        turn(image, cv::ROTATE_180);
    if (markerCentre.x < 0.1 * image.cols)
        turn(image, cv::ROTATE_90_CLOCKWISE);
    // After a quarter turn cols is the former height, so this limit can differ from the one the
    // test above used.
    if (markerCentre.x > image.cols - 0.1 * image.cols)
        turn(image, cv::ROTATE_90_COUNTERCLOCKWISE);
}

} // namespace markvell
