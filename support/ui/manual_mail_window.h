#pragma once

#include <QWidget>

#include <string_view>

namespace rp {

// The manual-mail window: the stored report, the subject and the address to mail it to by hand.
class ManualMailWindow final : public QWidget {
    Q_OBJECT
  public:
    // `storedBody` is the main window's stored report at the time this window loads; it is not
    // updated later. The window deletes itself when closed.
    ManualMailWindow(const QString& storedBody, std::string_view manualReportAddress,
                     QWidget* parent = nullptr);
};

}  // namespace rp
