/*
 * The training program's main window. It builds its widgets and menus, turns each user action into
 * an edit of state_ through the engine's functions, and after every edit redraws from that state
 * and aligns the platform timers with it. User edits go through change() (edit, render,
 * syncTimers). Timer ticks come back through onTick, which ends with the same render and
 * syncTimers steps. Paints of the problem display and its hiding feed displayWatch_, and the
 * measured time is written back into the state. Menu items for other windows run openers
 * registered from outside with setOpener.
 */
#include "main_window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "engine/texts.h"
#include "main_window/help_window_controller.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "platform/dialogs.h"
#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "platform/timer_bank.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/hover_help.h"

namespace rp {

namespace t = texts::main_window;

MainWindow::MainWindow(MainWindowServices services)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      env_{services_.clock, services_.random, services_.feedback},
      state_(makeTrainingState()),
      client_(new QWidget(this)) {
    setObjectName(QString::fromLatin1(names::main_window::kWindow));
    setWindowTitle(toQString(kProgramTitle));
    setWindowIcon(services_.icon);
    client_->setObjectName(QString::fromLatin1(names::main_window::kClient));
    // The client size is fixed here. After the menu bar exists, setFixedSize(sizeHint()) locks the
    // whole window to the client plus the menu bar.
    client_->setFixedSize(634, 342);
    setCentralWidget(client_);
    w_ = buildMainWindowWidgets(client_);
    // A design change or a new background makes the picture beneath the elapsed time anew.
    client_->installEventFilter(this);
    for (QLabel* picture : w_.backgrounds) {
        picture->installEventFilter(this);
    }
    m_ = buildMainWindowMenus(menuBar());
    menuBar()->setFont(fonts::gothic(9));
    setFixedSize(sizeHint());

    connectControls();
    connectMenus();
    wireHoverHelp();
    watchShortcuts();
    // The tick handler is installed after the widgets, menus and connections exist. render() then
    // draws the starting state.
    services_.timers.setTickHandler([this](TimerId id) { onTick(id); });
    render();
}

// The tick handler is cleared first, so no tick reaches the window while it is being destroyed.
MainWindow::~MainWindow() {
    services_.timers.setTickHandler({});
    if (splash_) {
        delete splash_;
    }
}

void MainWindow::warmDisplayGlyphs() {
    // The first string paints without a pause for font set-up.
    fonts::warmGlyphs(w_.problemDisplay->font(),
                      QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz") +
                          toQString(texts::training::kStartPrompt));
}

void MainWindow::connectControls() {
    connect(w_.startButton, &QPushButton::clicked, this, &MainWindow::start);
    connect(w_.checkButton, &QPushButton::clicked, this,
            [this] { change([this](TrainingState& s) { check(s, env_); }); });
    connect(w_.clearButton, &QPushButton::clicked, this, &MainWindow::askClear);
    connect(w_.defaultsButton, &QPushButton::clicked, this, &MainWindow::askDefaults);
    connect(w_.resultsButton, &QPushButton::clicked, this, [this] { open(Opener::Results); });
    connect(w_.charModeIndicator, &ClickLabel::clicked, this,
            [this] { clickModeLabel(&clickCharModeLabel); });
    connect(w_.reverseModeIndicator, &ClickLabel::clicked, this,
            [this] { clickModeLabel(&clickReverseModeLabel); });
    connect(w_.showRemainingDigitsBox, &QCheckBox::clicked, this,
            [this](bool on) { change([on](TrainingState& s) { setShowRemainingDigits(s, on); }); });
    connect(w_.showRemainingTimeBox, &QCheckBox::clicked, this,
            [this](bool on) { change([on](TrainingState& s) { setShowRemainingTime(s, on); }); });
    // Text changes made by render() are the record's own; only the user's go to the engine.
    connect(w_.digitCountBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Without this test, each write made by render() would re-enter change() and render again.
        if (!rendering_) {
            // text is captured by reference. This works because change() runs the edit before the
            // slot returns.
            change([&text](TrainingState& s) { setDigitCountText(s, text.toStdString()); });
        }
    });
    connect(w_.displayTimeBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!rendering_) {
            change([&text](TrainingState& s) { setDisplaySecondsText(s, text.toStdString()); });
        }
    });
    connect(w_.answerBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!rendering_) {
            change([&text](TrainingState& s) { setAnswerText(s, text.toStdString()); });
        }
    });
    // The display counts from when the string has been handed to the window system: a queued
    // call runs once the repaint that drew it has ended and been flushed, not while the rest of
    // the window is still being painted.
    connect(
        w_.problemDisplay, &DisplayLabel::painted, this,
        [this] {
            // A paint while the display is hidden is not counted.
            if (w_.problemDisplay->isVisible()) {
                displayWatch_.painted(DisplayStopwatch::Clock::now());
                services_.timers.displayPainted();
            }
        },
        Qt::QueuedConnection);
}

// The elapsed-time label gets the backdrop() picture only when no visible widget, apart from the
// background pictures, lies beneath it and overlaps it. Example: a visible button that comes
// before the label among the children and overlaps its rectangle turns the backdrop off.
void MainWindow::updateElapsedBackdrop() {
    TextLabel* label = w_.elapsedTime;
    const QRect area = label->geometry();
    bool clear = true;
    // Children are stacked in their order: those before the label lie beneath it.
    for (QObject* child : client_->children()) {
        if (child == label) {
            break;
        }
        if (!child->isWidgetType()) {
            continue;
        }
        const auto* widget = static_cast<QWidget*>(child);
        const bool pictured =
            std::find(w_.backgrounds.begin(), w_.backgrounds.end(), widget) != w_.backgrounds.end();
        if (!pictured && !widget->isHidden() && widget->geometry().intersects(area)) {
            clear = false;
            break;
        }
    }
    // setBackdrop is called only when the answer changes, so repeated calls with the same layout
    // do nothing.
    if (clear != label->hasBackdrop()) {
        label->setBackdrop(
            clear ? TextLabel::Backdrop([this]() -> const QPixmap& { return backdrop(); })
                  : TextLabel::Backdrop());
    }
}

// Built on first use and cached in backdrop_. It is rebuilt only while backdrop_ is null.
const QPixmap& MainWindow::backdrop() {
    if (backdrop_.isNull()) {
        // What Qt paints beneath the label: the window's face, the client area's picture (tiled
        // from its corner) and the design picture on show.
        backdrop_ = QPixmap(client_->size());
        QPainter painter(&backdrop_);
        const QRect area = backdrop_.rect();
        painter.fillRect(area, palette().brush(backgroundRole()));
        const QBrush face = client_->palette().brush(client_->backgroundRole());
        // A texture brush is tiled from the top-left corner, the way Qt tiles the client's
        // background. Any other brush is a plain fill.
        if (face.style() == Qt::TexturePattern) {
            painter.drawTiledPixmap(area, face.texture(), area.topLeft());
        } else {
            painter.fillRect(area, face);
        }
        // Visible pictures are drawn at their own positions in the order of w_.backgrounds, so
        // later ones cover earlier ones.
        for (const QLabel* picture : w_.backgrounds) {
            if (!picture->isHidden()) {
                painter.drawPixmap(picture->pos(), picture->pixmap());
            }
        }
    }
    return backdrop_;
}

void MainWindow::connectMenus() {
    connect(m_.startAction, &QAction::triggered, this, &MainWindow::start);
    connect(m_.closeAction, &QAction::triggered, this, &MainWindow::askQuit);
    connect(m_.defaultsAction, &QAction::triggered, this, &MainWindow::askDefaults);
    connect(m_.allClearAction, &QAction::triggered, this, &MainWindow::askClear);
    // The click may already have flipped the action's checked state. Setting it from markShown()
    // afterwards keeps it equal to the controller's mark.
    connect(m_.helpWindowAction, &QAction::triggered, this, [this] {
        services_.help.toggleFromMenu();
        m_.helpWindowAction->setChecked(services_.help.markShown());
    });
    // markChanged also fires when the user closes the help window, so the menu mark clears without
    // a menu click.
    connect(&services_.help, &HelpWindowController::markChanged, m_.helpWindowAction,
            &QAction::setChecked);
    m_.helpWindowAction->setChecked(services_.help.markShown());
    connect(m_.aboutHelpAction, &QAction::triggered, this,
            [this] { services_.dialogs.message(t::kAboutHelp, {}, Buttons::Ok); });
    const std::pair<QAction*, Opener> openers[] = {
        {m_.advancedOptionsAction, Opener::AdvancedOptions},
        {m_.designAction, Opener::Design},
        {m_.tutorialAction, Opener::Tutorial},
        {m_.errorReportAction, Opener::ErrorReport},
        {m_.supportAction, Opener::Support},
        {m_.versionCheckAction, Opener::VersionCheck},
        {m_.aboutAction, Opener::About},
        {m_.journalAction, Opener::Journal}};
    for (const auto& [action, which] : openers) {
        // which is copied into the lambda, so each action keeps its own opener after the loop
        // ends.
        connect(action, &QAction::triggered, this, [this, which = which] { open(which); });
    }
}

void MainWindow::change(const std::function<void(TrainingState&)>& edit) {
    edit(state_);
    render();
    syncTimers();
}

// A new display is recognised by a running EndOfDisplay timer with a generation not seen before.
// Example: the last seen generation is 3 and the timer runs with 4, so the stopwatch resets and
// the display repaints. The next call, still at 4, does neither. The reset happens before the
// timers follow the state.
void MainWindow::syncTimers() {
    // A new display needs a paint of the problem display to start its countdown, even when the new
    // string equals the old one and the label would not repaint by itself.
    const TimerSetting& display = state_.timer(TimerId::EndOfDisplay);
    const bool newDisplay = display.running() && display.generation != displayGeneration_;
    displayGeneration_ = display.generation;
    if (newDisplay) {
        displayWatch_.reset();
    }
    services_.timers.follow(state_.timers);
    if (newDisplay) {
        w_.problemDisplay->update();
    }
}

void MainWindow::onTick(TimerId id) {
    if (id == TimerId::StartUp) {
        // Start-up ticks bypass the engine.
        onStartUpTick();
        return;
    }
    const bool wasShowing = w_.problemDisplay->isVisible();
    const TickOutcome outcome = tick(state_, env_, id);
    // Only an EndOfDisplay tick that hid a visible string stops the stopwatch. The state's time
    // changes only when the stopwatch yields a measurement.
    if (id == TimerId::EndOfDisplay && wasShowing && !state_.displayVisible) {
        // The string leaves the screen first and at once; the rest of the window follows.
        w_.problemDisplay->hide();
        // repaint() paints the vacated area at once rather than waiting for the event loop.
        client_->repaint(w_.problemDisplay->geometry());
        displayWatch_.hidden(DisplayStopwatch::Clock::now());
        if (const auto shown = displayWatch_.measured()) {
            setMeasuredDisplayTime(state_, *shown);
        }
    }
    render();
    syncTimers();
    // seriesEnded is emitted after the final screen has been drawn and the timers have been
    // synced.
    if (outcome == TickOutcome::SeriesEnded) {
        Q_EMIT seriesEnded();
    }
}

void MainWindow::start() {
    TickOutcome outcome = TickOutcome::None;
    change([&](TrainingState& s) { outcome = startpro(s, env_); });
    if (outcome == TickOutcome::SeriesEnded) {
        Q_EMIT seriesEnded();
    }
}

// operation returns false when the mode cannot change. The state is still rendered, and then the
// message is shown.
void MainWindow::clickModeLabel(bool (*operation)(TrainingState&)) {
    bool changed = false;
    change([&](TrainingState& s) { changed = operation(s); });
    if (!changed) {
        services_.dialogs.message(texts::training::kNotWhileRunning, {}, Buttons::Ok);
    }
}

void MainWindow::askClear() {
    if (services_.dialogs.message(texts::training::kConfirmClear, texts::training::kConfirmTitle,
                                  Buttons::YesNo) != Answer::Yes) {
        return;
    }
    // clearedAll is emitted only after a Yes, once the state has been cleared and redrawn.
    change([](TrainingState& s) { clearpro(s); });
    Q_EMIT clearedAll();
}

void MainWindow::askDefaults() {
    if (services_.dialogs.message(texts::training::kConfirmDefaults, texts::training::kConfirmTitle,
                                  Buttons::YesNo) == Answer::Yes) {
        change([](TrainingState& s) { defaultpro(s); });
    }
}

void MainWindow::askQuit() {
    if (services_.dialogs.message(t::kQuitQuestion, texts::training::kConfirmTitle,
                                  Buttons::YesNo) == Answer::Yes) {
        close();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program at once, with every other window.
    event->accept();
    // ending_ makes the shutdown run once even if close events repeat. The tick handler is removed
    // before endProgram, which may be empty.
    if (!ending_) {
        ending_ = true;
        services_.timers.setTickHandler({});
        if (services_.endProgram) {
            services_.endProgram();
        }
    }
}

HelpSink& MainWindow::helpSink() { return services_.help; }

// The system folder and design number are kept as the text of hidden labels. designNumber reads 0
// when that text is not a number.
QString MainWindow::systemFolderPath() const {
    return w_.hiddenLabel(names::main_window::kSystemFolder)->text();
}

QString MainWindow::reportBody() const { return w_.reportBody->toPlainText(); }

void MainWindow::setReportBody(const QString& body) { w_.reportBody->setPlainText(body); }

int MainWindow::designNumber() const {
    return w_.hiddenLabel(names::main_window::kDesignNumber)->text().toInt();
}

void MainWindow::setDesignNumber(int number) {
    w_.hiddenLabel(names::main_window::kDesignNumber)->setText(QString::number(number));
}

QLabel* MainWindow::image(int number) const {
    // Picture numbers start at 1. at() throws std::out_of_range for numbers outside the list.
    return w_.backgrounds.at(static_cast<std::size_t>(number - 1));
}

void MainWindow::setOpener(Opener which, std::function<void()> open) {
    openers_.at(static_cast<std::size_t>(which)) = std::move(open);
    // The menus are re-rendered whenever an opener is set or replaced.
    renderMenus();
}

void MainWindow::open(Opener which) {
    const auto& opener = openers_.at(static_cast<std::size_t>(which));
    // An opener that has not been registered does nothing.
    if (opener) {
        opener();
    }
}

QAction* MainWindow::openerAction(Opener which) const {
    switch (which) {
        // Results opens only from its button, so it has no menu action.
        case Opener::Results:
            return nullptr;
        case Opener::AdvancedOptions:
            return m_.advancedOptionsAction;
        case Opener::Design:
            return m_.designAction;
        case Opener::Tutorial:
            return m_.tutorialAction;
        case Opener::ErrorReport:
            return m_.errorReportAction;
        case Opener::Support:
            return m_.supportAction;
        case Opener::VersionCheck:
            return m_.versionCheckAction;
        case Opener::About:
            return m_.aboutAction;
        case Opener::Journal:
            return m_.journalAction;
    }
    return nullptr;
}

}  // namespace rp
