#pragma once

#include "platform/save_file_chooser.h"

class QWidget;

namespace rp {

// QFileDialog's save dialog, modal to `parent` (the active window when null).
class QtSaveFileChooser final : public SaveFileChooser {
  public:
    explicit QtSaveFileChooser(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<std::string> chooseSaveFile(std::string_view title,
                                              std::string_view suggestedPath,
                                              std::string_view filter) override;

  private:
    QWidget* parent_;
};

}  // namespace rp
