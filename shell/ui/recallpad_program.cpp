#include "shell/ui/recallpad_program.h"

#include <QApplication>

#include "platform/qt/system_folder.h"
#include "shell/ui/fonts.h"
#include "shell/ui/form1.h"
#include "shell/ui/placeholder_art.h"

namespace rp {

void prepareApplication(QApplication& app) {
    fonts::applyApplicationLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(art::programIcon());
}

RecallpadProgram::RecallpadProgram(QtTimerBank::DisplayTimerKind displayTimer)
    : random_(LinearRandom::fromEntropy()),
      feedback_(dialogs_),
      timers_(displayTimer),
      help_(art::programIcon()) {
    Form1Services services{clock_,  random_, feedback_, dialogs_, shell_, timers_, help_,
                           &systemFolderPath, {},     art::programIcon()};
    services.endProgram = [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != form1_.get() && window->isVisible()) {
                window->close();
            }
        }
        QCoreApplication::quit();
    };
    form1_ = std::make_unique<Form1>(std::move(services));
}

RecallpadProgram::~RecallpadProgram() = default;

void RecallpadProgram::start() { form1_->load(); }

}  // namespace rp
