#pragma once

#include <QString>

namespace rp {

// What the design window changes in the main window: the visibility of the four design pictures
// and designNumber (the caption of the hidden label Label44). The main window implements it.
class DesignTarget {
  public:
    virtual ~DesignTarget() = default;
    // Shows or hides Image1..Image4. REQUIRES: 1 <= image <= 4.
    virtual void setDesignImageVisible(int image, bool visible) = 0;
    [[nodiscard]] virtual QString designNumber() const = 0;
    virtual void setDesignNumber(const QString& number) = 0;
};

}  // namespace rp
