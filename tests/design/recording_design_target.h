#pragma once

#include "design/design_target.h"
#include "tests/doubles/recording_help_sink.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <array>

namespace rp::test {

// The main window's side of the design window: four picture visibilities and designNumber,
// starting as the program starts (design 2).
class FakeDesignTarget final : public DesignTarget {
  public:
    void setDesignImageVisible(int image, bool visible) override {
        shown.at(static_cast<std::size_t>(image - 1)) = visible;
        ++changes;
    }
    [[nodiscard]] QString designNumber() const override { return number; }
    void setDesignNumber(const QString& n) override {
        number = n;
        ++changes;
    }

    std::array<bool, 4> shown{true, false, false, false};
    QString number = QStringLiteral("2");
    int changes = 0;
};

// Lets windows closed with WA_DeleteOnClose actually go away.
inline void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace rp::test
