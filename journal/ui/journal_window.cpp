/*
 * Implements the journal window, a non-modal dialog that deletes itself on close. It loads the
 * chart module when it is built, then fills every view from a fresh reader over the journal file
 * each time it refreshes. Store signals only mark the views stale, and they refresh at once only
 * if the window is active; otherwise the next activation or show does it. refresh() runs all
 * queries, feeds the summaries and charts, and rebuilds the status line last. The serial-position
 * chooser and curve also refresh by themselves when a chooser changes, and export and clear report
 * their outcome on the status line.
 */
#include "journal/ui/journal_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>

#include <chrono>

#include "journal/journal_backend.h"
#include "journal/journal_export.h"
#include "journal/journal_store.h"
#include "journal/ui/chart_module.h"
#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_summaries.h"
#include "journal/ui/journal_window_controls.h"
#include "journal/ui/journal_window_names.h"
#include "journal/ui/journal_window_texts.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/save_file_chooser.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/twips.h"

namespace rp::journal {
namespace {

namespace names = rp::names::journal_window;
namespace texts = rp::texts::journal_window;

using namespace std::chrono_literals;

// How long an export waits for answers judged a moment ago to reach the file.
constexpr auto kExportWait = 2s;
// At most this many recent answers are listed; the latest-answers summary compares this count with
// the total.
constexpr int kLatestRows = 200;
// The number of bars that the raw display-time bins are grouped into.
constexpr int kHistogramBars = 20;

const QColor kBackground(2, 6, 34);
const QColor kPanel(16, 22, 60);
const QColor kPanelAlternate(24, 32, 76);
const QColor kButton(40, 48, 92);
const QColor kText(255, 255, 255);
const QColor kDimText(192, 192, 192);

// Packs a date as a decimal yyyymmdd, e.g. 16 Dec 2026 becomes 20261216. Because of this order,
// std::min and std::max compare days correctly.
DayNumber dayNumberOf(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDate dateOf(DayNumber day) { return QDate(dayYear(day), dayMonth(day), dayOfMonth(day)); }

// The active and inactive groups get the same dark colours, so the window keeps its look when
// unfocused. The disabled group gets grey text on the plain background.
QPalette darkPalette(QPalette palette) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, kBackground);
        palette.setColor(group, QPalette::WindowText, kText);
        palette.setColor(group, QPalette::Base, kPanel);
        palette.setColor(group, QPalette::AlternateBase, kPanelAlternate);
        palette.setColor(group, QPalette::Text, kText);
        palette.setColor(group, QPalette::Button, kButton);
        palette.setColor(group, QPalette::ButtonText, kText);
        palette.setColor(group, QPalette::ToolTipBase, kPanel);
        palette.setColor(group, QPalette::ToolTipText, kText);
        palette.setColor(group, QPalette::Highlight, QColor(64, 96, 192));
        palette.setColor(group, QPalette::HighlightedText, kText);
    }
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::Window, kBackground);
    palette.setColor(QPalette::Disabled, QPalette::Base, kBackground);
    palette.setColor(QPalette::Disabled, QPalette::Button, kBackground);
    return palette;
}

ChartLook chartLook() {
    ChartLook look;
    look.font = fonts::gothic(8.25);
    look.titleFont = fonts::gothic(9);
    look.text = kText;
    look.dimText = kDimText;
    look.grid = QColor(64, 72, 112);
    look.plotBackground = kPanel;
    // Three colours in mode-index order, one per character mode.
    look.modeColours = {QColor(80, 180, 255), QColor(255, 176, 64), QColor(128, 224, 128)};
    look.barColour = QColor(255, 128, 128);
    return look;
}

}  // namespace

JournalWindow::JournalWindow(JournalWindowServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      services_(std::move(services)),
      c_(std::make_unique<Controls>()) {
    // An empty today callback falls back to the system date, so later calls can invoke it without
    // a check, while a caller can still inject a fixed date.
    if (!services_.today) {
        services_.today = [] { return QDate::currentDate(); };
    }
    designed::named(this, names::kWindow);
    setWindowTitle(toQString(texts::kTitle));
    // With WA_DeleteOnClose, closing destroys the dialog, and closeEvent and reject both route
    // through close for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPx(12600), twipsToPx(9600));
    setFont(fonts::gothic(9));
    setPalette(darkPalette(palette()));
    setAutoFillBackground(true);

    // If loading fails, charts_ stays null and the error is kept. Every chart update below checks
    // charts_, so the window still works without charts.
    const LoadedCharts loaded = loadChartModule(
        services_.chartModulePath.isEmpty() ? defaultChartModulePath() : services_.chartModulePath);
    if (loaded.factory != nullptr) {
        charts_ = loaded.factory->create(chartLook(), this);
    } else {
        chartsError_ = loaded.error;
    }
    // Builds the controls in c_ first, because connecting them and showing the status both use
    // them.
    buildControls();
    explainControls();
    connectControls();
    showStatus();
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::connectControls() {
    JournalStore& store = services_.store;
    connect(c_->close, &QPushButton::clicked, this, &QWidget::close);
    // After the store's flag is set, showStatus re-reads it, so the box falls back if the store
    // cannot record.
    connect(c_->recording, &QCheckBox::toggled, this, [this](bool on) {
        services_.store.setRecording(on);
        showStatus();
    });
    connect(c_->clear, &QPushButton::clicked, this, &JournalWindow::askClear);
    connect(c_->exportCsv, &QPushButton::clicked, this, &JournalWindow::exportCsv);
    // The date pickers are editable only while a custom range is on; setRangeDefaults then leaves
    // them alone.
    connect(c_->range, &QCheckBox::toggled, this, [this](bool on) {
        c_->rangeFrom->setEnabled(on);
        c_->rangeTo->setEnabled(on);
    });
    // Mode and direction decide which digit counts have answers, so the digit list is rebuilt
    // before the curve is drawn.
    connect(c_->serialMode, &QComboBox::activated, this, [this] {
        fillDigitChooser();
        showSerialPosition();
    });
    connect(c_->serialDirection, &QComboBox::activated, this, [this] {
        fillDigitChooser();
        showSerialPosition();
    });
    connect(c_->serialDigits, &QComboBox::activated, this, &JournalWindow::showSerialPosition);

    // Reading the file waits for a window the user is looking at: while the main window is in
    // front, training goes on undisturbed and the views are only marked as out of date.
    const auto changed = [this] {
        // The stale flag is set even when the refresh runs at once, and refresh clears it first
        // thing.
        stale_ = true;
        if (isActiveWindow()) {
            refresh();
        }
    };
    connect(&store, &JournalStore::answerWritten, this, changed);
    connect(&store, &JournalStore::cleared, this, changed);
    // A status change updates the status line right away, even in an inactive window, and is then
    // handled like the other changes.
    connect(&store, &JournalStore::statusChanged, this, [this, changed] {
        showStatus();
        changed();
    });
}

void JournalWindow::showAndActivate() {
    show();
    raise();
    activateWindow();
}

bool JournalWindow::event(QEvent* event) {
    // A refresh held back by the store signals happens here, when the user activates or shows the
    // window.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && stale_) {
        refresh();
    }
    return QDialog::event(event);
}

// Closing destroys the window; QDialog's own handling would only hide it through reject().
void JournalWindow::closeEvent(QCloseEvent* event) { event->accept(); }

// QDialog calls reject() on Escape, and routing it to close() makes Escape destroy the window as
// well.
void JournalWindow::reject() { close(); }

void JournalWindow::refresh() {
    stale_ = false;
    readError_.clear();
    // Without a backend nothing can be read, and the store's status explains why.
    JournalBackend* backend = services_.store.backend();
    if (backend == nullptr) {
        showStatus();  // the store says why
        return;
    }
    // A new reader is opened for each refresh and released when refresh returns.
    const std::unique_ptr<JournalQueries> queries = backend->reader(services_.store.path());
    JournalQueries& reader = *queries;
    // A file that is not a journal records the error, but the queries still run, and their
    // failures leave the views empty.
    if (reader.open() == JournalQueries::Opened::NotJournal) {
        readError_ = reader.error();
    }
    const auto count = reader.answerCount();
    const auto days = reader.progressByDay();
    const auto kinds = reader.answerKinds();
    const auto times = reader.displayTimes();
    const auto latest = reader.latest(kLatestRows);
    const auto range = reader.dayRange();
    // If any query fails, the reader's current error replaces the earlier one, and each view falls
    // back to empty data through value_or.
    if (!count || !days || !kinds || !times || !latest || !range) {
        readError_ = reader.error();
    }
    answerCount_ = count.value_or(0);

    const std::vector<DayProgress> progress = days.value_or(std::vector<DayProgress>{});
    const QString progressText = progressSummary(progress);
    c_->progressSummary->setText(progressText);
    if (charts_) {
        charts_->showProgress(progress);
        // Both progress charts use the same summary as their description.
        c_->progressChart->setAccessibleDescription(progressText);
        c_->longestChart->setAccessibleDescription(progressText);
    }

    const JournalQueries::DisplayTimes measured = times.value_or(JournalQueries::DisplayTimes{});
    const DisplayTimeHistogram histogram = displayTimeHistogram(measured.bins, kHistogramBars);
    const QString displayText = displaySummary(histogram, measured.unmeasured);
    c_->displaySummary->setText(displayText);
    if (charts_) {
        charts_->showDisplayTimes(histogram);
        c_->displayChart->setAccessibleDescription(displayText);
    }

    // rows come newest first, so front() is the last answer given.
    const std::vector<StoredAnswer> rows = latest.value_or(std::vector<StoredAnswer>{});
    c_->latest->showAnswers(rows);
    const QString latestText = latestSummary(static_cast<int>(rows.size()), answerCount_);
    c_->latestSummary->setText(latestText);
    c_->latest->setAccessibleDescription(latestText);

    // The curve first shows what was trained last.
    const bool firstChoice = kinds_.empty();
    kinds_ = kinds.value_or(std::vector<AnswerKind>{});
    // The initial choice is applied only while kinds_ was empty and there are rows to choose from.
    // If the newest answer's digit count is not in the list, the selection that fillDigitChooser
    // left stays.
    if (firstChoice && !rows.empty()) {
        c_->serialMode->setCurrentIndex(static_cast<int>(modeIndex(rows.front().answer.charMode)));
        fillDigitChooser();
        const int at = c_->serialDigits->findData(rows.front().answer.digitCount);
        if (at >= 0) {
            c_->serialDigits->setCurrentIndex(at);
        }
    } else {
        fillDigitChooser();
    }
    showSerialPosition();
    // A range whose first day is 0 is treated as no data, so the pickers default to today.
    setRangeDefaults(range && range->first != 0 ? range : std::nullopt);
    showStatus();
}

// Rebuilds the digit list for the current mode and direction and reselects the previous digit
// count if it still has answers. Otherwise QComboBox keeps the first item added, or has no
// selection if the list is empty.
void JournalWindow::fillDigitChooser() {
    const auto mode = static_cast<CharMode>(c_->serialMode->currentIndex());
    const auto direction = static_cast<Direction>(c_->serialDirection->currentIndex());
    const QVariant chosen = c_->serialDigits->currentData();
    c_->serialDigits->clear();
    for (const AnswerKind& kind : kinds_) {
        if (kind.charMode != mode) {
            continue;
        }
        // For example, 12 forward and 3 reverse answers give 12, 3 or 15 for forward-only,
        // reverse-only and both.
        const qint64 answers = direction == Direction::ForwardOnly ? kind.forwardAnswers
                               : direction == Direction::ReverseOnly
                                   ? kind.reverseAnswers
                                   : kind.forwardAnswers + kind.reverseAnswers;
        // Digit counts with no answers in this direction are not offered.
        if (answers > 0) {
            c_->serialDigits->addItem(
                toQString(texts::kDigitsItem).arg(kind.digitCount).arg(answers), kind.digitCount);
        }
    }
    const int at = c_->serialDigits->findData(chosen);
    if (at >= 0) {
        c_->serialDigits->setCurrentIndex(at);
    }
}

void JournalWindow::showSerialPosition() {
    const auto mode = static_cast<CharMode>(c_->serialMode->currentIndex());
    const auto direction = static_cast<Direction>(c_->serialDirection->currentIndex());
    // With an empty chooser, currentData is invalid and toInt gives 0, so no reader is opened and
    // the no-answers text is used.
    const int digits = c_->serialDigits->currentData().toInt();
    SerialPositionCurve curve;
    if (digits >= 1 && digits <= kMaskPositions) {
        JournalBackend* backend = services_.store.backend();
        const std::unique_ptr<JournalQueries> reader =
            backend != nullptr ? backend->reader(services_.store.path()) : nullptr;
        // A separate reader is opened because a chooser can change without a refresh; anything
        // other than a journal file leaves the curve empty.
        if (reader && reader->open() == JournalQueries::Opened::Journal) {
            curve = reader->serialPosition(mode, digits, direction).value_or(SerialPositionCurve{});
        }
    }
    const QString text =
        digits > 0 ? serialSummary(mode, digits, direction, curve) : toQString(texts::kNoAnswers);
    c_->serialSummary->setText(text);
    if (charts_) {
        charts_->showSerialPosition(curve);
        c_->serialChart->setAccessibleDescription(text);
    }
}

void JournalWindow::setRangeDefaults(const std::optional<DayRange>& days) {
    const QDate today = services_.today();
    if (c_->range->isChecked()) {
        return;  // the user's own choice stays
    }
    c_->rangeFrom->setDate(days ? dateOf(days->first) : today);
    // With data, the end is the later of the last recorded day and today, e.g. data up to 10 March
    // viewed on 12 March ends at 12 March.
    c_->rangeTo->setDate(days ? std::max(dateOf(days->last), today) : today);
}

// Builds the status line in a fixed order: the moved-aside file, the state, dropped answers, the
// read error, and the last export. The parts are joined by spaces, and the tooltip repeats the
// text.
void JournalWindow::showStatus() {
    const JournalStatus status = services_.store.status();
    const QString count = QLocale(QLocale::Japanese).toString(answerCount_);
    QStringList parts;
    if (!status.movedAsideTo.isEmpty()) {
        parts << toQString(texts::kMovedAside).arg(QDir::toNativeSeparators(status.movedAsideTo));
    }
    switch (status.state) {
        case JournalState::Opening:
            parts << toQString(texts::kOpening);
            break;
        case JournalState::Writable:
            parts << (services_.store.recording()
                          ? toQString(texts::kRecordingOn)
                                .arg(count, QDir::toNativeSeparators(services_.store.path()))
                          : toQString(texts::kRecordingOffByUser).arg(count));
            break;
        case JournalState::ReadOnly:
            parts << toQString(texts::kNewerSchema);
            break;
        case JournalState::Off: {
            QString why;
            switch (status.fault) {
                case JournalFault::DiskFull:
                    why = toQString(texts::kDiskFull);
                    break;
                case JournalFault::Damaged:
                    why = toQString(texts::kDamagedWhileOpen);
                    break;
                case JournalFault::FolderUnwritable:
                    why = toQString(texts::kFolderUnwritable).arg(status.detail);
                    break;
                case JournalFault::Unavailable:
                    why = toQString(texts::kUnavailable).arg(status.detail);
                    break;
                // Any other fault shows the general write-failure text with the store's detail.
                default:
                    why = toQString(texts::kWriteFailed).arg(status.detail);
                    break;
            }
            parts << toQString(texts::kStoppedPrefix) + why;
            break;
        }
    }
    if (status.dropped > 0) {
        parts << toQString(texts::kDropped).arg(status.dropped);
    }
    if (!readError_.isEmpty()) {
        parts << toQString(texts::kUnreadable).arg(readError_);
    }
    if (!exportNote_.isEmpty()) {
        parts << exportNote_;
    }
    c_->status->setText(parts.join(QLatin1Char(' ')));
    c_->status->setToolTip(c_->status->text());

    const bool writable = status.state == JournalState::Writable;
    const bool usable = writable || status.state == JournalState::Opening;
    // Blocking signals stops setChecked from emitting toggled, which would call setRecording and
    // come back into this method.
    const QSignalBlocker quiet(c_->recording);
    // The box shows the recording setting only while the journal is opening or writable.
    c_->recording->setChecked(services_.store.recording() && status.state != JournalState::Off &&
                              status.state != JournalState::ReadOnly);
    // Recording can be toggled while the journal is still opening, but clearing needs it writable.
    c_->recording->setEnabled(usable);
    c_->clear->setEnabled(writable);
}

void JournalWindow::askClear() {
    const Answer answer =
        services_.dialogs.message(texts::kConfirmClear, texts::kConfirmTitle, Buttons::YesNo);
    if (answer == Answer::Yes) {
        // The old export note is dropped before clearing, and the store's cleared signal then
        // refreshes the views.
        exportNote_.clear();
        services_.store.clear();
    }
}

void JournalWindow::exportCsv() {
    const QString suggested = QDir::homePath() + QLatin1Char('/') +
                              toQString(texts::kExportFileName)
                                  .arg(services_.today().toString(QStringLiteral("yyyyMMdd")));
    const std::optional<std::string> chosen = services_.saveFile.chooseSaveFile(
        texts::kExportTitle, suggested.toStdString(), texts::kExportFilter);
    if (!chosen) {
        return;
    }
    const QString path = toQString(*chosen);
    std::optional<DayRange> days;
    if (c_->range->isChecked()) {
        // The two dates are put in order, so a reversed choice still exports, e.g. 20 and 5 become
        // the range 5 to 20.
        DayNumber from = dayNumberOf(c_->rangeFrom->date());
        DayNumber to = dayNumberOf(c_->rangeTo->date());
        days = DayRange{std::min(from, to), std::max(from, to)};
    }
    (void)services_.store.waitUntilIdle(kExportWait);
    // The wait just above ignores its result, so the export goes ahead even if answers are still
    // pending. The wait cursor covers only the export.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    JournalBackend* backend = services_.store.backend();
    // Without a backend, the export fails with the store's status detail as its error.
    const ExportResult result = backend != nullptr
                                    ? exportJournal(*backend, services_.store.path(), path, days)
                                    : ExportResult{false, 0, services_.store.status().detail};
    QApplication::restoreOverrideCursor();
    // A failure shows a dialog and keeps any earlier export note. A success replaces the note,
    // which stays on the status line until the next clear or successful export.
    if (!result.ok) {
        services_.dialogs.message(toQString(texts::kExportFailed).arg(result.error).toStdString(),
                                  texts::kExportTitle, Buttons::Ok);
        return;
    }
    exportNote_ = toQString(texts::kExported)
                      .arg(QLocale(QLocale::Japanese).toString(result.answers),
                           QDir::toNativeSeparators(path));
    showStatus();
}

}  // namespace rp::journal
