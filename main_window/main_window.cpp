#include "main_window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/texts.h"
#include "main_window/help_window_controller.h"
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
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(kProgramTitle));
    setWindowIcon(services_.icon);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(634, 342);
    setCentralWidget(client_);
    w_ = buildMainWindowWidgets(client_);
    m_ = buildMainWindowMenus(menuBar());
    menuBar()->setFont(fonts::gothic(9));
    setFixedSize(sizeHint());

    connectControls();
    connectMenus();
    wireHoverHelp();
    watchShortcuts();
    services_.timers.setTickHandler([this](TimerId id) { onTick(id); });
    render();
}

MainWindow::~MainWindow() {
    services_.timers.setTickHandler({});
    if (splash_) {
        delete splash_;
    }
}

void MainWindow::warmDisplayGlyphs() {
    // The first string paints without a pause for font set-up.
    fonts::warmGlyphs(w_.label2->font(), QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz") +
                                             toQString(texts::training::kStartPrompt));
}

void MainWindow::connectControls() {
    connect(w_.command1, &QPushButton::clicked, this, &MainWindow::start);
    connect(w_.command2, &QPushButton::clicked, this,
            [this] { change([this](TrainingState& s) { check(s, env_); }); });
    connect(w_.command3, &QPushButton::clicked, this, &MainWindow::askClear);
    connect(w_.command5, &QPushButton::clicked, this, &MainWindow::askDefaults);
    connect(w_.command4, &QPushButton::clicked, this, [this] { open(Opener::Results); });
    connect(w_.label8, &ClickLabel::clicked, this, [this] { clickModeLabel(&clickCharModeLabel); });
    connect(w_.label41, &ClickLabel::clicked, this,
            [this] { clickModeLabel(&clickReverseModeLabel); });
    connect(w_.check1, &QCheckBox::clicked, this,
            [this](bool on) { change([on](TrainingState& s) { setShowRemainingDigits(s, on); }); });
    connect(w_.check2, &QCheckBox::clicked, this,
            [this](bool on) { change([on](TrainingState& s) { setShowRemainingTime(s, on); }); });
    // Text changes made by render() are the record's own; only the user's go to the engine.
    connect(w_.combo1, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!rendering_) {
            change([&text](TrainingState& s) { setDigitCountText(s, text.toStdString()); });
        }
    });
    connect(w_.text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!rendering_) {
            change([&text](TrainingState& s) { setDisplaySecondsText(s, text.toStdString()); });
        }
    });
    connect(w_.text3, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!rendering_) {
            change([&text](TrainingState& s) { setAnswerText(s, text.toStdString()); });
        }
    });
    connect(w_.label2, &DisplayLabel::painted, this, [this] {
        if (w_.label2->isVisible()) {
            services_.timers.displayPainted();
        }
    });
}

void MainWindow::connectMenus() {
    connect(m_.start, &QAction::triggered, this, &MainWindow::start);
    connect(m_.close, &QAction::triggered, this, &MainWindow::askQuit);
    connect(m_.defaults, &QAction::triggered, this, &MainWindow::askDefaults);
    connect(m_.allclears, &QAction::triggered, this, &MainWindow::askClear);
    connect(m_.helpwindow, &QAction::triggered, this, [this] {
        services_.help.toggleFromMenu();
        m_.helpwindow->setChecked(services_.help.markShown());
    });
    connect(&services_.help, &HelpWindowController::markChanged, m_.helpwindow,
            &QAction::setChecked);
    m_.helpwindow->setChecked(services_.help.markShown());
    connect(m_.abouthelp, &QAction::triggered, this,
            [this] { services_.dialogs.message(t::kAboutHelp, {}, Buttons::Ok); });
    const std::pair<QAction*, Opener> openers[] = {{m_.advaoptions, Opener::AdvancedOptions},
                                                   {m_.design, Opener::Design},
                                                   {m_.ch, Opener::Tutorial},
                                                   {m_.error1, Opener::ErrorReport},
                                                   {m_.support, Opener::Support},
                                                   {m_.version, Opener::VersionCheck},
                                                   {m_.aboutzt, Opener::About}};
    for (const auto& [action, which] : openers) {
        connect(action, &QAction::triggered, this, [this, which = which] { open(which); });
    }
}

void MainWindow::change(const std::function<void(TrainingState&)>& edit) {
    edit(state_);
    render();
    syncTimers();
}

void MainWindow::syncTimers() {
    // A new display needs a paint of Label2 to start its countdown, even when the new string
    // equals the old one and the label would not repaint by itself.
    const TimerSetting& display = state_.timer(TimerId::EndOfDisplay);
    const bool newDisplay = display.running() && display.generation != displayGeneration_;
    displayGeneration_ = display.generation;
    services_.timers.follow(state_.timers);
    if (newDisplay) {
        w_.label2->update();
    }
}

void MainWindow::onTick(TimerId id) {
    if (id == TimerId::StartUp) {
        onStartUpTick();
        return;
    }
    const bool wasShowing = w_.label2->isVisible();
    const TickOutcome outcome = tick(state_, env_, id);
    if (id == TimerId::EndOfDisplay && wasShowing && !state_.displayVisible) {
        // The string leaves the screen first and at once; the rest of the window follows.
        w_.label2->hide();
        client_->repaint(w_.label2->geometry());
    }
    render();
    syncTimers();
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
    if (!ending_) {
        ending_ = true;
        services_.timers.setTickHandler({});
        if (services_.endProgram) {
            services_.endProgram();
        }
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        pressDefaultButton();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::pressDefaultButton() {
    // A focused button takes Enter for itself; otherwise the default button acts.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused != nullptr && focused->isVisible() && focused->isEnabled() &&
        focused != w_.command6) {
        focused->click();
        return;
    }
    switch (state_.controls.defaultButton) {
        case DefaultButton::Start:
            if (w_.command1->isVisible()) {
                w_.command1->click();
            }
            break;
        case DefaultButton::Check:
            if (w_.command2->isVisible()) {
                w_.command2->click();
            }
            break;
        case DefaultButton::Inert:
            break;
    }
}

void MainWindow::watchShortcuts() {
    for (QWidget* child : client_->findChildren<QWidget*>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            child->installEventFilter(this);
        }
    }
}

bool MainWindow::menuShortcutMatches(const QKeySequence& keys) const {
    const QList<QAction*> actions = menuBar()->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&keys](const QAction* action) {
        return action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == keys;
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The menu accelerators win over the editing keys of the boxes: Ctrl+C asks to quit
        // even while an answer is being typed.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (menuShortcutMatches(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

HelpSink& MainWindow::helpSink() { return services_.help; }

QString MainWindow::systemFolderPath() const {
    return w_.hidden.value(QStringLiteral("Label39"))->text();
}

QString MainWindow::reportBody() const { return w_.text7->toPlainText(); }

void MainWindow::setReportBody(const QString& body) { w_.text7->setPlainText(body); }

int MainWindow::designNumber() const {
    return w_.hidden.value(QStringLiteral("Label44"))->text().toInt();
}

void MainWindow::setDesignNumber(int number) {
    w_.hidden.value(QStringLiteral("Label44"))->setText(QString::number(number));
}

QLabel* MainWindow::image(int number) const {
    return w_.images.at(static_cast<std::size_t>(number - 1));
}

void MainWindow::setOpener(Opener which, std::function<void()> open) {
    openers_.at(static_cast<std::size_t>(which)) = std::move(open);
    renderMenus();
}

void MainWindow::open(Opener which) {
    const auto& opener = openers_.at(static_cast<std::size_t>(which));
    if (opener) {
        opener();
    }
}

QAction* MainWindow::openerAction(Opener which) const {
    switch (which) {
        case Opener::Results:
            return nullptr;
        case Opener::AdvancedOptions:
            return m_.advaoptions;
        case Opener::Design:
            return m_.design;
        case Opener::Tutorial:
            return m_.ch;
        case Opener::ErrorReport:
            return m_.error1;
        case Opener::Support:
            return m_.support;
        case Opener::VersionCheck:
            return m_.version;
        case Opener::About:
            return m_.aboutzt;
    }
    return nullptr;
}

}  // namespace rp
