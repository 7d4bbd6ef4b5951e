#pragma once

#include "engine/feedback.h"

namespace rp {

class Dialogs;

// The system beep and the OK box of the internal consistency checks.
class QtFeedback final : public Feedback {
  public:
    explicit QtFeedback(Dialogs& dialogs) : dialogs_(dialogs) {}
    void beep() override;
    void message(std::string_view text, std::string_view title) override;

  private:
    Dialogs& dialogs_;
};

}  // namespace rp
