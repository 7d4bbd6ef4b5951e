/*
 * Checks colourKeyRegion, which returns the region of the pixels whose colour differs from the
 * key. A pixel is only left out on an exact match, and the key colour can be chosen freely.
 */
#include "about/about_colour_key.h"

#include <gtest/gtest.h>

namespace rp::test {
namespace {

TEST(ColourKey, OnlyPixelsOfExactlyTheKeyColourAreLeftOut) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    image.setPixel(0, 0, qRgb(0, 255, 0));
    // A difference of one step in a single channel is enough to keep the pixel, as here and on the
    // next line.
    image.setPixel(1, 0, qRgb(0, 254, 0));
    image.setPixel(2, 0, qRgb(1, 255, 0));
    image.setPixel(3, 1, qRgb(0, 255, 0));
    const QRegion region = colourKeyRegion(image, qRgb(0, 255, 0));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(3, 1)));
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_TRUE(region.contains(QPoint(2, 0)));
    EXPECT_TRUE(region.contains(QPoint(3, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 1)));
}

TEST(ColourKey, WorksForAnyKeyColour) {
    // A different image format and a red key: only the middle pixel differs, so the region is
    // exactly that one pixel.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 128));
    image.setPixel(2, 0, qRgb(255, 0, 0));
    const QRegion region = colourKeyRegion(image, qRgb(255, 0, 0));
    EXPECT_EQ(region, QRegion(1, 0, 1, 1));
}

}  // namespace
}  // namespace rp::test
