/*
 * Keeps each printed page, calls onPrint when set, returns the preset result.
 */
#include "platform/fakes/fake_printer.h"

namespace rp {

PrintResult FakePrinter::printPage(const QImage& image) {
    pages.push_back(image);
    if (onPrint) {
        onPrint(image);
    }
    return result;
}

}  // namespace rp
