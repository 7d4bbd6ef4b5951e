#pragma once

#include <QWidget>

#include "support/ui/support_services.h"

namespace rp {

// Explains that the version check failed and offers the support page.
class VersionCheckFailedWindow final : public QWidget {
    Q_OBJECT
  public:
    // The window deletes itself when closed.
    explicit VersionCheckFailedWindow(SupportServices services, QWidget* parent = nullptr);

  private:
    SupportServices services_;
};

}  // namespace rp
