#pragma once

#include <QString>

namespace rp {

// Where every window writes its hover explanations: replaces the whole text of the help window.
// Writing never shows, hides or activates the help window.
class HelpSink {
  public:
    virtual ~HelpSink() = default;
    virtual void setHelpText(const QString& text) = 0;
};

}  // namespace rp
