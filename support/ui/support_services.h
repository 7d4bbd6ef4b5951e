#pragma once

#include "platform/dialogs.h"
#include "platform/help_sink.h"
#include "platform/shell.h"
#include "support/support_settings.h"

namespace rp {

// What every support window needs from the program. All references outlive the windows.
struct SupportServices {
    const SupportSettings& settings;
    Dialogs& dialogs;
    Shell& shell;
    HelpSink& help;
};

}  // namespace rp
