#pragma once

// The main window: a rendering of the TrainingState it owns.
//
// Every user action and every timer tick calls one engine operation (engine/operations.h) on the
// record and then render(), which sets every control from the record, and hands the timer
// settings to the timer bank. The widgets hold no logic of their own.
//
// Other windows wire in through the public part: they read state(), change the record through
// change() (which renders afterwards), write hover texts to helpSink(), use the platform services,
// keep the report body in reportBody(), switch the background pictures with image(), and register
// the function that opens them with setOpener(), which enables their menu item or button.

#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/operations.h"
#include "engine/training_state.h"
#include "main_window/main_window_menus.h"
#include "main_window/main_window_view.h"
#include "main_window/main_window_widgets.h"
#include "main_window/splash_window.h"
#include "platform/display_stopwatch.h"

class QLabel;

namespace rp {

class AnswerListener;
class Dialogs;
class HelpSink;
class HelpWindowController;
class HoverHelp;
class Shell;
class TimerBank;

struct MainWindowServices {
    Clock& clock;
    RandomSource& random;
    Feedback& feedback;
    Dialogs& dialogs;
    Shell& shell;
    TimerBank& timers;
    HelpWindowController& help;
    // The platform's system folder, asked once by load().
    std::function<QString()> systemFolder;
    // Closes every window and ends the event loop.
    std::function<void()> endProgram;
    QIcon icon;
};

// Windows of other parts, opened from a menu item or button of the main window.
enum class Opener {
    Results,          // Command4 "成績表示"
    AdvancedOptions,  // advaoptions
    Design,           // design
    Tutorial,         // ch
    ErrorReport,      // error1
    Support,          // support
    VersionCheck,     // version
    About,            // aboutzt
    Journal,          // journal
};
inline constexpr int kOpenerCount = 9;

class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The start-up sequence: hides this window, shows the splash, stores the system folder and
    // starts the start-up timer (900 ms), whose ticks show the help window and then this window.
    // `shownSplash`, when given, is a splash already on screen that the sequence takes over.
    void load(SplashWindow* shownSplash = nullptr);

    [[nodiscard]] const TrainingState& state() const { return state_; }
    // For windows that edit the record in place (the detailed settings dialog); they call
    // change() afterwards so this window renders.
    [[nodiscard]] TrainingState& editableState() { return state_; }
    // Runs `edit` on the record, then renders and brings the timers in line.
    void change(const std::function<void(TrainingState&)>& edit);
    // Sets every control from the record.
    void render();

    [[nodiscard]] HelpSink& helpSink();
    [[nodiscard]] Dialogs& dialogs() { return services_.dialogs; }
    [[nodiscard]] Shell& shell() { return services_.shell; }
    [[nodiscard]] Feedback& feedback() { return services_.feedback; }
    [[nodiscard]] Env& env() { return env_; }

    // The system folder path stored at start-up ("" when there is none).
    [[nodiscard]] QString systemFolderPath() const;
    // The body of the last error report built.
    [[nodiscard]] QString reportBody() const;
    void setReportBody(const QString& body);
    // The number of the background design last applied (2 at start).
    [[nodiscard]] int designNumber() const;
    void setDesignNumber(int number);
    // The design pictures, layer 1 at the bottom. REQUIRES: 1 <= number <= 4.
    [[nodiscard]] QLabel* image(int number) const;

    // Registers the function that opens another part's window and enables its item.
    void setOpener(Opener which, std::function<void()> open);

    // Where every judged answer is reported, with the display time this window measured for
    // its string (null: nowhere). REQUIRES: `listener` outlives this window or is unset first.
    void setAnswerListener(AnswerListener* listener) { env_.answers = listener; }

    // The splash while it is open, else null.
    [[nodiscard]] SplashWindow* splash() const { return splash_; }

  Q_SIGNALS:
    // After every render: windows that mirror settings (the detailed settings dialog's check
    // boxes) follow the record.
    void rendered();
    // The user confirmed clearing: the detailed settings dialog selects its digits option.
    void clearedAll();
    // A series ended by itself: the detailed settings dialog unticks its series box.
    void seriesEnded();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void warmDisplayGlyphs();
    void connectControls();
    void connectMenus();
    void wireHoverHelp();
    void watchShortcuts();
    void syncTimers();
    void renderMenus();
    // The elapsed time, repainted ten times a second while answering, paints its piece of the
    // background itself (opaque) while no control beneath it overlaps it.
    void updateElapsedBackdrop();
    // The client area's background with the design picture on show, made when first needed.
    const QPixmap& backdrop();
    void start();
    void onTick(TimerId id);
    void onStartUpTick();
    void pressDefaultButton();
    void askClear();
    void askDefaults();
    void askQuit();
    void clickModeLabel(bool (*operation)(TrainingState&));
    void open(Opener which);
    [[nodiscard]] QAction* openerAction(Opener which) const;
    [[nodiscard]] bool menuShortcutMatches(const QKeySequence& keys) const;

    MainWindowServices services_;
    Env env_;
    TrainingState state_;
    QWidget* const client_;
    MainWindowWidgets w_;
    // What the last render applied to the controls.
    std::optional<MainWindowView> rendered_;
    QPixmap backdrop_;
    MainWindowMenus m_;
    HoverHelp* hover_ = nullptr;
    QPointer<SplashWindow> splash_;
    std::array<std::function<void()>, kOpenerCount> openers_{};
    std::uint64_t displayGeneration_ = 0;
    // The string's paint to its hide, handed to the record for the answer's report.
    DisplayStopwatch displayWatch_;
    bool rendering_ = false;
    bool shownOnce_ = false;
    bool ending_ = false;
};

}  // namespace rp
