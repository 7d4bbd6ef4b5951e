#pragma once

// Every picture of the program, drawn from code. Each function always returns the same pixels.

#include <QImage>
#include <QString>

namespace art {

// Background designs of the main window.
[[nodiscard]] QImage windowPicture();    // 640 x 480: deep blue, diagonal light beam, circles, band
[[nodiscard]] QImage stonePicture();     // 640 x 480: grey stone with a fan of thin white lines
[[nodiscard]] QImage contourPicture();   // 600 x 400: grey relief-map contour lines on black
[[nodiscard]] QImage darkBluePicture();  // 600 x 400: dark blue fine texture
[[nodiscard]] QImage firePicture();      // 600 x 400: red, orange and yellow fire clouds on black

// Window backgrounds.
[[nodiscard]] QImage helpPicture();       // 320 x 240: grey radial gradient
[[nodiscard]] QImage starFieldPicture();  // 347 x 342: dark teal star field
[[nodiscard]] QImage resultsPicture();    // 631 x 395: dark blue, two pale circles, maker's name
[[nodiscard]] QImage aboutPicture();      // 404 x 288: dark blue, tilted paper banner with logo

// Brand.
[[nodiscard]] QImage splashBanner();         // 324 x 71
[[nodiscard]] QImage programIcon(int size);  // square, transparent corners

// A placeholder figure for a tutorial screenshot: a framed, darkened background with a caption.
[[nodiscard]] QImage tutorialFigure(int width, int height, const QString& caption);

}  // namespace art
