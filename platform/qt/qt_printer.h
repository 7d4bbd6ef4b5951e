#pragma once

#include <QString>

#include "platform/qt/printer.h"

namespace rp {

// Prints through Qt Print Support on the default printer (CUPS on Linux).
class QtPrinter final : public Printer {
  public:
    // `documentName` is the job title the printing system shows.
    explicit QtPrinter(QString documentName);

    [[nodiscard]] PrintResult printPage(const QImage& image) override;

  private:
    QString documentName_;
};

}  // namespace rp
