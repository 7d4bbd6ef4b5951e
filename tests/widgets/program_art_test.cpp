// The drawn pictures reach the program as resources, at their sizes, and the window texts have a
// font with every glyph.

#include "widgets/program_art.h"
#include "assets/asset_names.h"

#include <QFont>
#include <QImage>
#include <QRawFont>
#include <algorithm>

#include <gtest/gtest.h>

namespace rp::test {
namespace {

// Each listed resource must load and have exactly its listed size; the program icon must hold nine
// sizes.
TEST(Assets, EveryPictureLoadsAtItsSize) {
    const std::pair<const char*, QSize> pictures[] = {
        {assets::kWindowPicture, {640, 480}},
        {assets::kImage1, {640, 480}},
        {assets::kImage2, {600, 400}},
        {assets::kImage3, {600, 400}},
        {assets::kImage4, {600, 400}},
        {assets::kHelpBackground, {320, 240}},
        {assets::kSettingsBackground, {347, 342}},
        {assets::kResultsBackground, {631, 395}},
        {assets::kAboutBackground, {404, 288}},
        {assets::kSplashBanner, {324, 71}},
        {assets::kIcon16, {16, 16}},
        {assets::kIcon32, {32, 32}},
        {assets::kIcon256, {256, 256}},
    };
    for (const auto& [name, size] : pictures) {
        const QImage image(QString::fromLatin1(name));
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), size) << name;
    }
    EXPECT_EQ(assets::programIcon().availableSizes().size(), 9);
}

// Windows carry the sizes a desktop shows for a window, each the drawing made for that size.
TEST(ProgramArt, WindowIconHoldsTheSmallerDrawingsOfTheProgramIcon) {
    const QIcon windowIcon = art::windowIcon();
    const QList<QSize> expected{{16, 16}, {22, 22}, {24, 24},  {32, 32},
                                {48, 48}, {64, 64}, {128, 128}};
    QList<QSize> sizes = windowIcon.availableSizes();
    // Sorted by width because availableSizes gives no order, while the expected list ascends.
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    const QIcon programIcon = art::programIcon();
    for (const QSize& size : expected) {
        // Both sides are converted to one pixel format, so only differences in the pixels
        // themselves fail the comparison.
        const QImage drawn =
            windowIcon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(drawn.size(), size);
        EXPECT_EQ(drawn, programIcon.pixmap(size).toImage().convertToFormat(
                             QImage::Format_ARGB32_Premultiplied))
            << size.width();
    }
}

// A window with a colour key must not contain its key colour by accident, or holes would
// appear in its picture.
TEST(Assets, KeyedWindowBackgroundsAvoidTheirKeyColour) {
    const std::pair<const char*, QRgb> keyed[] = {
        {assets::kAboutBackground, qRgb(0, 255, 0)},
        {assets::kResultsBackground, qRgb(255, 0, 0)},
    };
    for (const auto& [name, key] : keyed) {
        // RGB32 makes every pixel opaque, and the mask below compares only the colour bits, so
        // alpha never affects a match.
        const QImage image =
            QImage(QString::fromLatin1(name)).convertToFormat(QImage::Format_RGB32);
        int hits = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts every pixel whose colour equals the key exactly; a single hit fails the
                // test.
                hits += (image.pixel(x, y) & 0xffffffU) == (key & 0xffffffU) ? 1 : 0;
            }
        }
        EXPECT_EQ(hits, 0) << name;
    }
}

TEST(Fonts, JapaneseTextsOfTheseWindowsHaveEveryGlyph) {
    QFont gothic;
    // The families are tried in order, so the test passes with whichever of the two fonts is
    // installed.
    gothic.setFamilies({QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")});
    gothic.setPointSizeF(9.75);
    // A raw font for the Japanese writing system gives the glyph coverage of the font actually
    // chosen.
    const QRawFont raw = QRawFont::fromFont(gothic, QFontDatabase::Japanese);
    ASSERT_TRUE(raw.isValid());
    const QString texts = QStringLiteral(
        "背景デザイン変更初期設定サポートページメールシステム情報ソフト紹介アドレス："
        "右脳及び記憶力を活性化するソフト。日ごろ優位になりがちな左脳は、処理スピードが劣ります");
    int missing = 0;
    // Each character is checked on its own, so the message reports how many have no glyph in the
    // named family.
    for (const QChar c : texts) {
        missing += raw.supportsCharacter(c) ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << raw.familyName().toStdString();
}

}  // namespace
}  // namespace rp::test
