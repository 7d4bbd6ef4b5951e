#pragma once

#include <QString>
#include <QStringList>

#include "shell/ui/help_sink.h"

namespace rp {

// A help window for tests: keeps every text written to it.
class RecordingHelpSink final : public HelpSink {
  public:
    void setHelpText(const QString& text) override { texts.append(text); }
    [[nodiscard]] QString last() const { return texts.isEmpty() ? QString() : texts.last(); }

    QStringList texts;
};

}  // namespace rp
