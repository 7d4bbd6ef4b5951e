// The journal window on the offscreen platform: found by object names, its charts and list
// filled from a small journal, its controls acting on a real store and real files.

#include <gtest/gtest.h>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <functional>

#include "journal/journal_modules.h"
#include "journal/journal_store.h"
#include "journal/serial_position.h"
#include "journal/sqlite/journal_writer.h"
#include "journal/sqlite/sql_connection.h"
#include "journal/ui/chart_module.h"
#include "journal/ui/journal_window.h"
#include "journal/ui/journal_window_names.h"
#include "journal/ui/latest_answers_table.h"
#include "tests/doubles/recording_help_sink.h"
#include "tests/doubles/scripted_dialogs.h"
#include "tests/doubles/scripted_save_file_chooser.h"
#include "tests/journal/journal_test_support.h"
#include "widgets/help_texts.h"

namespace rp::test {

using namespace rp::journal;
namespace {

namespace names = rp::names::journal_window;

using namespace std::chrono;
using namespace std::chrono_literals;

// The Japanese texts below are UTF-8 in the source, so they are converted to QString explicitly.
QString u8(const char* text) { return QString::fromUtf8(text); }

// Polls done(), running pending events for up to 20 ms between checks. It returns false once the
// deadline (10 s by default) has passed and done() is still false.
bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Builds a fixture answer with a fixed 2 s requested display and a 3200 ms answer time. digitCount
// is the length of the shown text. Leaving offBy out leaves the measured display empty, which the
// display-time chart counts as not measured.
JudgedAnswer answer(sys_seconds at, CharMode mode, bool reverse, const std::string& shown,
                    const std::string& typed, Verdict verdict,
                    std::optional<microseconds> offBy = std::nullopt) {
    JudgedAnswer a;
    a.answeredAt = at;
    a.charMode = mode;
    a.reverseMode = reverse;
    a.digitCount = static_cast<int>(shown.size());
    a.requestedDisplay = 2s;
    a.measuredDisplay = offBy ? std::optional(2s + *offBy) : std::nullopt;
    a.shown = shown;
    a.typed = typed;
    a.verdict = verdict;
    a.answerTime = 3200ms;
    return a;
}

// Two days in Japan (the tests run with TZ=JST-9): 15 and 16 December 2026.
const sys_seconds kDay15 = sys_days{year{2026} / 12 / 15} + 1h;
const sys_seconds kDay16 = sys_days{year{2026} / 12 / 16} + 1h;

// Nine answers, oldest first. Three are on the 15th (digits 1 right of 2, letters 1 right of 1)
// and six on the 16th (digits 1 right of 5, mixed 1 right of 1). Six carry a measured display and
// three do not. The chart and table tests below derive their numbers from this list.
std::vector<JudgedAnswer> fixtureAnswers() {
    return {
        answer(kDay15, CharMode::Digits, false, "1234", "1234", Verdict::Correct, 300us),
        answer(kDay15 + 1s, CharMode::Digits, false, "12345", "12045", Verdict::Wrong, -50us),
        answer(kDay15 + 2s, CharMode::Letters, false, "abc", "abc", Verdict::Correct, 0us),
        answer(kDay16, CharMode::Digits, true, "1234", "4321", Verdict::Correct, 1250us),
        answer(kDay16 + 1s, CharMode::Digits, true, "1234", "1234", Verdict::Wrong),
        answer(kDay16 + 2s, CharMode::Digits, false, "1234", "12", Verdict::Wrong, 300us),
        answer(kDay16 + 3s, CharMode::Digits, false, "1234", "", Verdict::TimedOut, 340us),
        answer(kDay16 + 4s, CharMode::Mixed, false, "a1b2c3", "a1b2c3", Verdict::Correct),
        answer(kDay16 + 5s, CharMode::Digits, false, "5678", "5978", Verdict::Wrong),
    };
}

class JournalWindowTest : public ::testing::Test {
  protected:
    // The fixture answers are written straight through JournalWriter before any store exists, so
    // they are not part of any store's written count.
    void SetUp() override {
        JournalWriter writer(path_, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.appendAll(fixtureAnswers()).ok);
    }

    // window_ is a QPointer, so if the window has already destroyed itself (as Close does), data()
    // is null and delete does nothing. Processing events afterwards runs any deferred deletions.
    void TearDown() override {
        delete window_.data();
        QCoreApplication::processEvents();
    }

    // The store is created and opened on first use, on the same file SetUp filled, and the call
    // waits until it is idle.
    JournalStore& store() {
        if (!store_) {
            JournalStore::Options options = test::storeOptions(path_);
            store_ = std::make_unique<JournalStore>(options);
            store_->open();
            EXPECT_TRUE(store_->waitUntilIdle(30s));
        }
        return *store_;
    }

    // The last service is the window's clock for today, fixed at 17 December 2026. The export
    // tests' suggested file name and the default end of the date range both depend on it.
    JournalWindow& open(const QString& modulePath = QStringLiteral(JOURNAL_CHARTS_MODULE)) {
        window_ = new JournalWindow(JournalWindowServices{
            store(), dialogs_, help_, chooser_, modulePath, [] { return QDate(2026, 12, 17); }});
        window_->showAndActivate();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
        QCoreApplication::processEvents();
        return *window_;
    }

    // Records a test failure when no child has the name, but still returns null.
    template <class T>
    T* find(const char* name) {
        T* widget = window_->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            ADD_FAILURE() << "no control " << name;
        }
        return widget;
    }

    QChart* chart(const char* name) {
        auto* view = find<QChartView>(name);
        return view != nullptr ? view->chart() : nullptr;
    }

    // Takes the values of bar set `set` from the first bar series in the chart. A chart with no
    // bar series gives an empty list, which the emptying test relies on.
    static QList<qreal> barValues(QChart* chart, int set = 0) {
        for (QAbstractSeries* series : chart->series()) {
            if (auto* bars = qobject_cast<QBarSeries*>(series)) {
                QList<qreal> values;
                QBarSet* chosen = bars->barSets().at(set);
                for (int i = 0; i < chosen->count(); ++i) {
                    values << chosen->at(i);
                }
                return values;
            }
        }
        return {};
    }

    // The y values of the line series called `name`, left to right.
    static QList<qreal> lineValues(QChart* chart, const QString& name) {
        for (QAbstractSeries* series : chart->series()) {
            auto* points = qobject_cast<QLineSeries*>(series);
            if (points != nullptr && points->name() == name) {
                QList<qreal> values;
                for (const QPointF& point : points->points()) {
                    values << point.y();
                }
                return values;
            }
        }
        ADD_FAILURE() << "no series " << name.toStdString();
        return {};
    }

    QString statusText() { return find<QLabel>(names::kStatusLine)->text(); }

    // dir_ must be declared before path_, because path_ is initialised from it and members are
    // initialised in declaration order.
    test::TempDir dir_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    QString path_ = dir_.file(QStringLiteral("journal.sqlite"));
    // TearDown deletes the window before these members are destroyed, so the window never outlives
    // the store or the scripted services it was given.
    std::unique_ptr<JournalStore> store_;
    ScriptedDialogs dialogs_;
    RecordingHelpSink help_;
    test::ScriptedSaveFileChooser chooser_;
    QPointer<JournalWindow> window_;
};

TEST_F(JournalWindowTest, EveryControlIsNamedForScreenReaders) {
    open();
    EXPECT_EQ(window_->windowTitle(), u8("学習記録"));
    EXPECT_FALSE(window_->isModal());
    // The window sets its own dark background colour instead of taking the platform palette.
    EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(2, 6, 34));
    const char* controls[] = {names::kStatusLine,      names::kTabs,         names::kProgressChart,
                              names::kLongestChart,    names::kSerialMode,   names::kSerialDigits,
                              names::kSerialDirection, names::kSerialChart,  names::kDisplayChart,
                              names::kLatestTable,     names::kRecordingBox, names::kClearButton,
                              names::kRangeBox,        names::kRangeFrom,    names::kRangeTo,
                              names::kExportButton,    names::kCloseButton};
    // Every listed control must exist and carry an accessible name.
    for (const char* name : controls) {
        QWidget* widget = find<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(find<QCheckBox>(names::kRecordingBox)->text(), u8("記録する"));
    EXPECT_EQ(find<QPushButton>(names::kClearButton)->text(), u8("記録を消去..."));
    EXPECT_EQ(find<QPushButton>(names::kExportButton)->text(), u8("CSV書き出し..."));
    EXPECT_EQ(find<QTabWidget>(names::kTabs)->count(), 4);
}

TEST_F(JournalWindowTest, ProgressChartsShowEachDayAndMode) {
    open();
    QChart* progress = chart(names::kProgressChart);
    ASSERT_NE(progress, nullptr);
    // Accuracy per day, only on days with answers of the mode; answers per day on every day.
    EXPECT_EQ(lineValues(progress, u8("数字 正解率")), (QList<qreal>{50, 20}));
    EXPECT_EQ(lineValues(progress, u8("英字 正解率")), (QList<qreal>{100}));
    EXPECT_EQ(lineValues(progress, u8("混合 正解率")), (QList<qreal>{100}));
    // Digit answers: 2 on the 15th with one right (50%), and 5 on the 16th with only the reverse
    // 4321 right (20%). Letters and mixed each have one answer on a single day, and that answer is
    // right.
    EXPECT_EQ(lineValues(progress, u8("数字 解答数")), (QList<qreal>{2, 5}));
    EXPECT_EQ(lineValues(progress, u8("英字 解答数")), (QList<qreal>{1, 0}));
    EXPECT_EQ(lineValues(progress, u8("混合 解答数")), (QList<qreal>{0, 1}));

    QChart* longest = chart(names::kLongestChart);
    // The longest right digit answer is 4 on both days. The mixed value is 6 because digitCount is
    // the length of "a1b2c3".
    EXPECT_EQ(lineValues(longest, u8("数字")), (QList<qreal>{4, 4}));
    EXPECT_EQ(lineValues(longest, u8("英字")), (QList<qreal>{3}));
    EXPECT_EQ(lineValues(longest, u8("混合")), (QList<qreal>{6}));

    const QString summary = find<QLabel>(names::kProgressSummary)->text();
    EXPECT_TRUE(summary.contains(u8("2日間・9回"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(u8("数字 正解率20% (5回、最長正解4桁)"))) << summary.toStdString();
    // The change for digits is 20% on the 16th minus 50% on the 15th, which is -30 points.
    EXPECT_TRUE(summary.contains(u8("数字 -30ポイント"))) << summary.toStdString();
    // The chart's accessible description repeats the summary, so a screen reader hears the same
    // figures.
    EXPECT_EQ(find<QWidget>(names::kProgressChart)->accessibleDescription(), summary);
}

TEST_F(JournalWindowTest, SerialPositionCurveStartsWithWhatWasTrainedLast) {
    open();
    // The latest answer was 4 digits: the reverse answer typed as shown is wrong everywhere, "12"
    // misses 3 and 4, "5978" is wrong at 2; the time-out is left out.
    EXPECT_EQ(find<QComboBox>(names::kSerialMode)->currentIndex(), 0);
    // The 16th has six 4-digit digit answers. Leaving out the time-out gives the 5 in the label.
    EXPECT_EQ(find<QComboBox>(names::kSerialDigits)->currentData().toInt(), 4);
    EXPECT_EQ(find<QComboBox>(names::kSerialDigits)->currentText(), u8("4桁 (5回)"));
    // Per position, out of 5 answers: position 1 is wrong only in the reverse "1234" (1/5 = 20%).
    // Positions 2 to 4 are each wrong in 2 answers (40%).
    EXPECT_EQ(barValues(chart(names::kSerialChart)), (QList<qreal>{20, 40, 40, 40}));
    const QString summary = find<QLabel>(names::kSerialSummary)->text();
    EXPECT_TRUE(summary.contains(u8("時間切れの解答は含みません"))) << summary.toStdString();
    // Positions 2 to 4 tie at 40%, and the summary names the 2nd.
    EXPECT_TRUE(summary.contains(u8("2文字目 (40%)"))) << summary.toStdString();
    EXPECT_EQ(find<QWidget>(names::kSerialChart)->accessibleDescription(), summary);
}

TEST_F(JournalWindowTest, ChoosersPickTheAnswersOfTheCurve) {
    open();
    auto* direction = find<QComboBox>(names::kSerialDirection);
    // setCurrentIndex does not emit activated(), which Qt sends only for user choices, so the test
    // emits it itself to make the window react.
    direction->setCurrentIndex(2);  // reverse only
    Q_EMIT direction->activated(2);
    EXPECT_EQ(find<QComboBox>(names::kSerialDigits)->currentText(), u8("4桁 (2回)"));
    // Two reverse 4-digit answers. 4321 is right everywhere and the "1234" typed for it is wrong
    // everywhere, so each position is 50%.
    EXPECT_EQ(barValues(chart(names::kSerialChart)), (QList<qreal>{50, 50, 50, 50}));

    auto* mode = find<QComboBox>(names::kSerialMode);
    mode->setCurrentIndex(1);  // letters: only forward answers exist
    Q_EMIT mode->activated(1);
    // No letter answer was given in reverse, so the digit-count chooser is left empty.
    EXPECT_EQ(find<QComboBox>(names::kSerialDigits)->count(), 0);
    direction->setCurrentIndex(0);
    Q_EMIT direction->activated(0);
    EXPECT_EQ(find<QComboBox>(names::kSerialDigits)->currentText(), u8("3桁 (1回)"));
    // The only letter answer, "abc", was typed right, so its three positions show no errors.
    EXPECT_EQ(barValues(chart(names::kSerialChart)), (QList<qreal>{0, 0, 0}));
}

// The bars must add up to the six answers given an offBy. The three without one are reported
// separately as not measured.
TEST_F(JournalWindowTest, DisplayTimeHistogramCountsEveryMeasurement) {
    open();
    const QList<qreal> bars = barValues(chart(names::kDisplayChart));
    qreal total = 0;
    for (qreal value : bars) {
        total += value;
    }
    EXPECT_EQ(total, 6);
    const QString summary = find<QLabel>(names::kDisplaySummary)->text();
    EXPECT_TRUE(summary.contains(u8("計測した表示6回"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(u8("計測できなかった表示3回"))) << summary.toStdString();
}

TEST_F(JournalWindowTest, LatestAnswersMarkTheWrongCharacters) {
    open();
    auto* table = find<LatestAnswersTable>(names::kLatestTable);
    // Rows run newest first, so row 0 is the last fixture answer, 5678.
    ASSERT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->item(0, LatestAnswersTable::Shown)->text(), u8("5678"));
    QTableWidgetItem* typed = table->item(0, LatestAnswersTable::Typed);
    EXPECT_EQ(typed->text(), u8("5978"));
    const QVariantList marks = typed->data(LatestAnswersTable::kMarksRole).toList();
    ASSERT_EQ(marks.size(), 4);
    // Each mark is a list whose element 1 is the kind. The second character, 9 typed for 6, is
    // wrong, and the first is right.
    EXPECT_EQ(marks[1].toList().value(1).toInt(), static_cast<int>(MarkedCharacter::Kind::Wrong));
    EXPECT_EQ(marks[0].toList().value(1).toInt(), static_cast<int>(MarkedCharacter::Kind::Right));
    EXPECT_EQ(typed->data(Qt::AccessibleTextRole).toString(), u8("5978 (2文字目が誤り)"));
    EXPECT_EQ(table->item(0, LatestAnswersTable::Verdict)->text(), u8("不正解"));
    // kDay16 + 5 s is 01:00:05 UTC, shown as 10:00:05 in Japan time.
    EXPECT_EQ(table->item(0, LatestAnswersTable::When)->text(), u8("2026/12/16 10:00:05"));
    // The answer cut short: "12" for "1234".
    EXPECT_EQ(table->item(3, LatestAnswersTable::Typed)->data(Qt::AccessibleTextRole).toString(),
              u8("12 (3文字目から入力なし)"));
    // Counting from the newest, row 2 is the time-out and row 4 is the reverse answer typed as
    // "1234".
    EXPECT_EQ(table->item(2, LatestAnswersTable::Verdict)->text(), u8("時間切れ"));
    EXPECT_EQ(table->item(4, LatestAnswersTable::Mode)->text(), u8("数字・リバース"));
    EXPECT_FALSE(table->grab().isNull());  // the marks paint without trouble
}

TEST_F(JournalWindowTest, RecordingBoxStopsAndRestartsRecording) {
    open();
    auto* box = find<QCheckBox>(names::kRecordingBox);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(statusText().contains(u8("記録中です。記録された解答は9件です。")))
        << statusText().toStdString();
    // Clicking the box switches the store's recording off at once, and the status line changes to
    // say so.
    box->click();
    EXPECT_FALSE(store().recording());
    EXPECT_TRUE(statusText().contains(u8("記録を止めています"))) << statusText().toStdString();
    // This answer is recorded while recording is off, so it is not written. Only answer 2 counts,
    // and the 9 fixture rows written by JournalWriter are not in written.
    store().record(test::numberedAnswer(1, "off"));
    box->click();
    EXPECT_TRUE(store().recording());
    store().record(test::numberedAnswer(2, "on"));
    ASSERT_TRUE(store().waitUntilIdle(30s));
    EXPECT_EQ(store().status().written, 1);
}

TEST_F(JournalWindowTest, EmptyingAsksFirst) {
    open();
    // No answer is queued, and the scripted dialogs then answer No, so nothing is emptied.
    find<QPushButton>(names::kClearButton)->click();
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].title, "確認");
    EXPECT_EQ(dialogs_.asked()[0].buttons, Buttons::YesNo);
    // Waiting for idle makes sure no emptying is still pending before the row count is checked.
    ASSERT_TRUE(store().waitUntilIdle(30s));
    EXPECT_EQ(find<LatestAnswersTable>(names::kLatestTable)->rowCount(), 9);  // "No": kept

    dialogs_.queueAnswer(Answer::Yes);
    find<QPushButton>(names::kClearButton)->click();
    ASSERT_TRUE(store().waitUntilIdle(30s));
    // After an emptying the table is refilled only after the store has worked, so the test polls
    // instead of checking once.
    ASSERT_TRUE(
        waitFor([&] { return find<LatestAnswersTable>(names::kLatestTable)->rowCount() == 0; }));
    EXPECT_EQ(find<QLabel>(names::kProgressSummary)->text(), u8("まだ解答の記録がありません。"));
    EXPECT_TRUE(barValues(chart(names::kSerialChart)).isEmpty());
}

TEST_F(JournalWindowTest, CsvGoesToTheChosenFile) {
    open();
    const QString out = dir_.file(QStringLiteral("out.csv"));
    // The chooser returns this path for the next question, and the export writes there.
    chooser_.queueAnswer(out.toStdString());
    find<QPushButton>(names::kExportButton)->click();
    ASSERT_EQ(chooser_.asked.size(), 1u);
    EXPECT_EQ(chooser_.asked[0].title, "CSV書き出し");
    EXPECT_TRUE(QString::fromStdString(chooser_.asked[0].suggestedPath)
                    .endsWith(QStringLiteral("/recallpad-journal-20261217.csv")));
    const QByteArray csv = test::readAll(out);
    EXPECT_TRUE(csv.startsWith("answered_at_utc,char_mode,"));
    // One header line and nine answer lines, each ended by CRLF.
    EXPECT_EQ(csv.count("\r\n"), 1 + 9);
    EXPECT_TRUE(statusText().contains(u8("9件の解答を書き出しました")))
        << statusText().toStdString();

    // Only the chosen days.
    find<QCheckBox>(names::kRangeBox)->click();
    EXPECT_TRUE(find<QDateEdit>(names::kRangeFrom)->isEnabled());
    // Turning the range on enables the date fields. They start at the first answered day and at
    // today as given by the window's clock.
    EXPECT_EQ(find<QDateEdit>(names::kRangeFrom)->date(), QDate(2026, 12, 15));
    EXPECT_EQ(find<QDateEdit>(names::kRangeTo)->date(), QDate(2026, 12, 17));
    find<QDateEdit>(names::kRangeFrom)->setDate(QDate(2026, 12, 16));
    chooser_.queueAnswer(out.toStdString());
    find<QPushButton>(names::kExportButton)->click();
    // Starting the range on the 16th leaves that day's six answers.
    EXPECT_EQ(test::readAll(out).count("\r\n"), 1 + 6);

    // Cancelled: nothing written, nothing asked.
    const auto before = dialogs_.asked().size();
    // No chooser answer is queued, so the export is cancelled and no dialog is shown.
    find<QPushButton>(names::kExportButton)->click();
    EXPECT_EQ(dialogs_.asked().size(), before);
}

TEST_F(JournalWindowTest, CsvThatCannotBeWrittenIsReported) {
    open();
    // The folders on this path do not exist, so writing fails and the window reports it in one
    // dialog.
    chooser_.queueAnswer(dir_.file(QStringLiteral("no/such/folder/out.csv")).toStdString());
    find<QPushButton>(names::kExportButton)->click();
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].title, "CSV書き出し");
    EXPECT_TRUE(QString::fromStdString(dialogs_.asked()[0].text)
                    .startsWith(u8("CSVファイルを書き出せませんでした。")));
}

TEST_F(JournalWindowTest, HoverExplainsEachControl) {
    open();
    const std::pair<const char*, HelpId> explained[] = {
        {names::kStatusLine, HelpId::JournalStatus},
        {names::kRecordingBox, HelpId::JournalRecording},
        {names::kClearButton, HelpId::JournalClear},
        {names::kExportButton, HelpId::JournalExport},
        {names::kRangeBox, HelpId::JournalExportRange},
        {names::kCloseButton, HelpId::JournalClose},
        {names::kProgressChart, HelpId::JournalProgress},
        {names::kSerialDigits, HelpId::JournalSerialDigits},
        {names::kSerialChart, HelpId::JournalSerialPosition},
        {names::kDisplayChart, HelpId::JournalDisplayTime},
        {names::kLatestTable, HelpId::JournalLatest},
    };
    for (const auto& [name, id] : explained) {
        QWidget* widget = find<QWidget>(name);
        // A mouse move at (2, 2) inside the control, with its global position mapped from it.
        // sendEvent delivers it at once, so the help sink's last text can be checked straight
        // after.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        EXPECT_EQ(help_.last(), helpText(id)) << name;
    }
}

TEST_F(JournalWindowTest, CloseDestroysTheWindow) {
    open();
    find<QPushButton>(names::kCloseButton)->click();
    // Clicking Close destroys the window, which the QPointer sees when it turns null.
    EXPECT_TRUE(waitFor([&] { return window_.isNull(); }));
}

TEST(JournalWindowStatus, NewerJournalIsShownReadOnly) {
    test::TempDir dir("window-newer");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    {
        JournalWriter writer(path, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.append(fixtureAnswers().front()).ok);
    }
    {
        SqlConnection connection(path, SqlConnection::Mode::ReadWriteCreate, 1s);
        ASSERT_FALSE(connection.open());
        // This changes the schema version stored in the file. The test relies on 2 being above the
        // version this store writes, so the window shows the journal read-only.
        ASSERT_FALSE(connection.run(QStringLiteral("PRAGMA user_version = 2")));
    }
    JournalStore::Options options = test::storeOptions(path);
    JournalStore store(options);
    store.open();
    ASSERT_TRUE(store.waitUntilIdle(30s));
    ScriptedDialogs dialogs;
    RecordingHelpSink help;
    test::ScriptedSaveFileChooser chooser;
    JournalWindow window(JournalWindowServices{
        store, dialogs, help, chooser, QStringLiteral(JOURNAL_CHARTS_MODULE), {}});
    window.show();
    QCoreApplication::processEvents();
    const QString status =
        window.findChild<QLabel*>(QString::fromLatin1(names::kStatusLine))->text();
    EXPECT_TRUE(status.contains(u8("読み取り専用"))) << status.toStdString();
    EXPECT_FALSE(
        window.findChild<QCheckBox*>(QString::fromLatin1(names::kRecordingBox))->isEnabled());
    EXPECT_FALSE(
        window.findChild<QPushButton*>(QString::fromLatin1(names::kClearButton))->isEnabled());
    EXPECT_EQ(
        window.findChild<LatestAnswersTable*>(QString::fromLatin1(names::kLatestTable))->rowCount(),
        1);
}

TEST(JournalWindowStatus, FaultsAreToldInTheStatusLine) {
    test::TempDir dir("window-faults");
    const QString damaged = dir.file(QStringLiteral("damaged/journal.sqlite"));
    ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("damaged"))));
    // A thousand bytes of plain text, which the store cannot open as a journal. It moves the file
    // aside and starts a new one.
    ASSERT_TRUE(test::writeAll(damaged, QByteArray("no journal").repeated(100)));
    // A plain file named "blocked" stands where a folder is needed, so the journal's folder cannot
    // be created under it.
    ASSERT_TRUE(test::writeAll(dir.file(QStringLiteral("blocked")), QByteArray("a file")));
    const struct {
        QString path;
        const char* said;
    } cases[] = {
        {damaged, "移し、新しい記録を始めました"},
        {dir.file(QStringLiteral("blocked/journal.sqlite")), "フォルダーに書き込めません"}};
    for (const auto& c : cases) {
        JournalStore::Options options = test::storeOptions(c.path);
        JournalStore store(options);
        store.open();
        ASSERT_TRUE(store.waitUntilIdle(30s));
        ScriptedDialogs dialogs;
        RecordingHelpSink help;
        test::ScriptedSaveFileChooser chooser;
        JournalWindow window(JournalWindowServices{
            store, dialogs, help, chooser, QStringLiteral(JOURNAL_CHARTS_MODULE), {}});
        window.show();
        QCoreApplication::processEvents();
        const QString status =
            window.findChild<QLabel*>(QString::fromLatin1(names::kStatusLine))->text();
        EXPECT_TRUE(status.contains(u8(c.said))) << status.toStdString();
        EXPECT_TRUE(dialogs.asked().empty());  // told, never asked
    }
}

TEST(JournalWindowCharts, WithoutTheModuleTheViewsStillWork) {
    test::TempDir dir("window-no-module");
    JournalStore::Options options = test::storeOptions(dir.file(QStringLiteral("journal.sqlite")));
    JournalStore store(options);
    store.open();
    store.record(fixtureAnswers().front());
    ASSERT_TRUE(store.waitUntilIdle(30s));
    ScriptedDialogs dialogs;
    RecordingHelpSink help;
    test::ScriptedSaveFileChooser chooser;
    JournalWindow window(JournalWindowServices{
        store, dialogs, help, chooser, dir.file(QStringLiteral("missing.so")), {}});
    window.show();
    QCoreApplication::processEvents();
    // Each chart is replaced by a label named after the chart's name plus the missing-module
    // suffix.
    auto* notice = window.findChild<QLabel*>(QString::fromLatin1(names::kProgressChart) +
                                             QString::fromLatin1(names::kChartMissingSuffix));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().startsWith(u8("グラフを表示できません")))
        << notice->text().toStdString();
    // No chart view is built at all, while the list of answers still fills from the store.
    EXPECT_EQ(window.findChild<QChartView*>(), nullptr);
    EXPECT_EQ(
        window.findChild<LatestAnswersTable*>(QString::fromLatin1(names::kLatestTable))->rowCount(),
        1);
}

TEST(JournalModules, TheProgramFindsAndLoadsBoth) {
    const QString program = QStringLiteral(RECALLPAD_PROGRAM_FOLDER);
    // The path the program computes must lead to the same file as the build's charts module.
    // Canonical paths are compared so that links and relative parts do not matter.
    const QString charts = modulePathFor(program, kChartsModule);
    EXPECT_EQ(QFileInfo(charts).canonicalFilePath(),
              QFileInfo(QStringLiteral(JOURNAL_CHARTS_MODULE)).canonicalFilePath());
    const LoadedCharts loadedCharts = loadChartModule(charts);
    EXPECT_NE(loadedCharts.factory, nullptr) << loadedCharts.error.toStdString();

    // The store module reads a journal written by the SQLite code linked into this test.
    test::TempDir dir("modules");
    const QString path = dir.file(QStringLiteral("journal.sqlite"));
    {
        JournalWriter writer(path, 1s);
        ASSERT_EQ(writer.open().state, JournalState::Writable);
        ASSERT_TRUE(writer.appendAll(fixtureAnswers()).ok);
    }
    const LoadedBackend loaded = loadJournalBackend(modulePathFor(program, kSqliteModule));
    ASSERT_NE(loaded.backend, nullptr) << loaded.error.toStdString();
    const std::unique_ptr<JournalQueries> reader = loaded.backend->reader(path);
    ASSERT_EQ(reader->open(), JournalQueries::Opened::Journal);
    // The module's reader must count the nine fixture answers written by the linked SQLite code.
    EXPECT_EQ(reader->answerCount(), static_cast<qint64>(fixtureAnswers().size()));

    // Loading the charts module as a journal backend must fail and give an error text.
    const LoadedBackend notAModule = loadJournalBackend(charts);
    EXPECT_EQ(notAModule.backend, nullptr);
    EXPECT_FALSE(notAModule.error.isEmpty());
}

}  // namespace
}  // namespace rp::test
