/*
 * Creates and wires the main window's secondary windows. It loads the support settings from the
 * system folder and builds mail and HTTP clients with fixed timeouts. Form5, Form3, Form8 and the
 * About window each sit behind a lambda that creates them: get() returns the window, and
 * existing() returns a pointer that can be null. The constructor registers an opener on Form1 for
 * each action and connects Form1's signals so the settings dialog follows the main state. As a
 * child QObject of Form1, the object is deleted along with it.
 */
#include "shell/ui/secondary_windows.h"

#include <QLabel>
#include <chrono>

#include "results/ui/form3.h"
#include "settings/ui/form5.h"
#include "shell/sysinfo.h"
#include "shell/tutorial.h"
#include "shell/ui/about.h"
#include "shell/ui/form1.h"
#include "shell/ui/form8.h"
#include "support/ui/logo_movie_area.h"
#include "support/ui/support_windows.h"
#include "support/version_check.h"

namespace rp {
namespace {

using namespace std::chrono_literals;

// These are upper bounds for sending mail and for the version download; the HTTP client also caps
// the document size at kVersionDocumentLimit.
constexpr auto kMailTimeout = 30s;
constexpr auto kVersionTimeout = 10s;

SupportSettings loadSettings(const QString& systemFolder) {
    // A missing or broken file leaves the endpoints empty: the operations that need one then fail
    // with their own messages instead of the program refusing to start.
    return loadSupportSettings((systemFolder + QStringLiteral("/support.conf")).toStdString())
        .settings;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// mail_ reads support_.mailServer while it is initialised, so support_ has to be declared before
// mail_; a null launcher selects the owned realLauncher_.
SecondaryWindows::SecondaryWindows(Form1& form1, ProcessLauncher* launcher)
    : QObject(&form1),
      form1_(form1),
      support_(loadSettings(form1.systemFolderPath())),
      printer_(QStringLiteral("成績表示")),
      launcher_(launcher != nullptr ? *launcher : realLauncher_),
      mail_(support_.mailServer, kMailTimeout),
      http_(kVersionTimeout, kVersionDocumentLimit),
      form5_([this] {
          // The callback hands form1_.change an edit that alters nothing, so Form1 runs its change
          // handling without a second modification of the state.
          return new Form5(
              form1_.editableState(), [this] { form1_.change([](TrainingState&) {}); },
              form1_.helpSink(), form1_.feedback(), &form1_);
      }),
      form3_([this] { return new Form3(form1_.state(), form1_.dialogs(), printer_, {}, &form1_); }),
      form8_([this] { return new Form8(*this, form1_.helpSink(), &form1_); }),
      about_([this] {
          return new FrmAbout(
              AboutServices{form1_.dialogs(), form1_.helpSink(), launcher_, systemSysInfoSources()},
              q(support_.supportSiteAddress()), q(support_.supportMailAddress), &form1_);
      }) {
    // The support windows get the settings, the main window's services, the machine, the mail and
    // HTTP clients, and hooks that read or write Form1's report body, title and system folder.
    supportWindows_ = std::make_unique<SupportWindows>(
        SupportServices{support_, form1_.dialogs(), form1_.shell(), form1_.helpSink()},
        SupportWindows::Platform{machine_, mail_, http_, &LogoMovieArea::make},
        SupportWindows::MainWindowHooks{[this](const QString& body) { form1_.setReportBody(body); },
                                        [this] { return form1_.reportBody(); },
                                        [this] { return form1_.windowTitle(); },
                                        [this] { return form1_.systemFolderPath(); }},
        &form1_);

    // Each opener is a lambda kept by Form1; the first call to get() inside it creates the window.
    form1_.setOpener(Opener::AdvancedOptions, [this] { form5_.get().showFaded(); });
    form1_.setOpener(Opener::Results, [this] { form3_.get().showAndActivate(); });
    // Showing, raising and activating brings a window that is already open behind others to the
    // front.
    form1_.setOpener(Opener::Design, [this] {
        Form8& window = form8_.get();
        window.show();
        window.raise();
        window.activateWindow();
    });
    form1_.setOpener(Opener::About, [this] {
        FrmAbout& window = about_.get();
        window.show();
        window.raise();
        window.activateWindow();
    });
    // This opener shows no window of its own; it passes the system folder as a std::string to
    // runTutorialItem together with canOpenForReading.
    form1_.setOpener(Opener::Tutorial, [this] {
        runTutorialItem(form1_.systemFolderPath().toStdString(), canOpenForReading, form1_.shell(),
                        form1_.dialogs());
    });
    form1_.setOpener(Opener::ErrorReport, [this] { supportWindows_->showReportWindow(); });
    form1_.setOpener(Opener::Support, [this] { supportWindows_->showSupportInfoWindow(); });
    form1_.setOpener(Opener::VersionCheck, [this] { supportWindows_->openVersionCheckWindow(); });

    // mirrorCheckBoxes copies the two boxes only when the dialog exists, so a redraw never creates
    // it.
    connect(&form1_, &Form1::rendered, this, &SecondaryWindows::mirrorCheckBoxes);
    // These two handlers use get(), so they create the settings dialog if it is not there yet.
    connect(&form1_, &Form1::clearedAll, this, [this] { form5_.get().selectDigitsOption(); });
    connect(&form1_, &Form1::seriesEnded, this, [this] { form5_.get().untickSeries(); });
}

SecondaryWindows::~SecondaryWindows() = default;

// Returns null when no settings dialog exists.
Form5* SecondaryWindows::settingsDialog() const { return form5_.existing(); }

void SecondaryWindows::mirrorCheckBoxes() {
    // The dialog keeps copies of the two typing aids; they follow the main window at once.
    if (Form5* dialog = form5_.existing()) {
        dialog->setRemainingDigitsBox(form1_.state().settings.showRemainingDigits);
        dialog->setRemainingTimeBox(form1_.state().settings.showRemainingTime);
    }
}

void SecondaryWindows::setDesignImageVisible(int image, bool visible) {
    // The index goes straight to form1_.image, so it has to be one that Form1 knows.
    form1_.image(image)->setVisible(visible);
}

QString SecondaryWindows::designNumber() const { return QString::number(form1_.designNumber()); }

void SecondaryWindows::setDesignNumber(const QString& number) {
    // toInt gives 0 for text that is not a number, so such input sets design number 0.
    form1_.setDesignNumber(number.toInt());
}

}  // namespace rp
