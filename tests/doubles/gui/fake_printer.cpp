/*
 * Keeps each page, lets the test's onPrint hook look at it while printing, then returns the preset
 * result.
 */
#include "tests/doubles/gui/fake_printer.h"

namespace rp::test {

PrintResult FakePrinter::printPage(const QImage& image) {
    pages.push_back(image);
    if (onPrint) {
        onPrint(image);
    }
    return result;
}

}  // namespace rp::test
