#pragma once

#include <functional>
#include <vector>

#include <QImage>

#include "platform/qt/printer.h"

namespace rp::test {

// Records the pages it is given and answers with a chosen result. `onPrint` runs at the moment of
// printing, so a test can look at the window while the page is taken.
class FakePrinter final : public Printer {
  public:
    PrintResult result = PrintResult::Printed;
    std::vector<QImage> pages;
    std::function<void(const QImage&)> onPrint;

    [[nodiscard]] PrintResult printPage(const QImage& image) override;
};

}  // namespace rp::test
