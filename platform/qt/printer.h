#pragma once

// Printing a picture as one page on the system's default printer.

class QImage;

namespace rp {

enum class PrintResult {
    Printed,    // the page was handed to the printing system
    NoPrinter,  // there is no default printer
    Failed,     // the printer was found but the page could not be sent
};

class Printer {
  public:
    virtual ~Printer() = default;
    // Prints `image` scaled to fit one page, keeping its proportions. Never throws.
    [[nodiscard]] virtual PrintResult printPage(const QImage& image) = 0;
};

}  // namespace rp
