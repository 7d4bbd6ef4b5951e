// The training journal wired into the main window as the program wires it: answers played in
// the main window reach a real SQLite file and the journal window opened from the menu, the file
// is opened only after the main window's first paint, and a journal that cannot be written never
// holds up training.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <vector>

#include "app/training_journal.h"
#include "journal/journal_backend.h"
#include "journal/sqlite/sqlite_backend.h"
#include "journal/ui/journal_window.h"
#include "journal/ui/journal_window_names.h"
#include "journal/ui/latest_answers_table.h"
#include "main_window/main_window_names.h"
#include "tests/doubles/scripted_save_file_chooser.h"
#include "tests/main_window/main_window_rig.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;
namespace journal_name = rp::names::journal_window;
using rp::journal::JudgedAnswer;
using rp::journal::LatestAnswersTable;
using namespace std::chrono_literals;

namespace {

// Every answer in the file, in the order written.
std::vector<JudgedAnswer> answersIn(const QString& path) {
    std::vector<JudgedAnswer> answers;
    const auto reader = rp::journal::sqliteJournalBackend().reader(path);
    if (reader->open() != rp::journal::JournalQueries::Opened::Journal ||
        !reader->forEachAnswer(std::nullopt, [&answers](const JudgedAnswer& answer) {
            answers.push_back(answer);
            return true;
        })) {
        qWarning("cannot read %s: %s", qPrintable(path), qPrintable(reader->error()));
    }
    return answers;
}

// Notes whether the journal had been opened when the watched window was first painted.
class FirstPaintProbe final : public QObject {
  public:
    explicit FirstPaintProbe(const rp::TrainingJournal& journal) : journal_(journal) {}
    bool painted = false;
    bool openedBeforePaint = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            openedBeforePaint = journal_.opened();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const rp::TrainingJournal& journal_;
};

}  // namespace

class TestTrainingJournal : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("journal-%1.sqlite").arg(++run_));
    }

    void answersPlayedInTheMainWindowShowInTheJournalWindow() {
        MainWindowRig rig;
        rp::TrainingJournal journal(options(path_));
        journal.attach(*rig.window);
        rig.showMain();
        QTRY_VERIFY(journal.opened());

        std::vector<QString> shown;
        // 1: right, the string painted before its display ends.
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QTest::qWait(50);
        shown.push_back(key(rig));
        rig.advance(displayMs(rig));
        QTest::keyClicks(rig.find<QLineEdit>(name::kAnswerBox), shown.back());
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        // 2: wrong.
        const QString wrong = QStringLiteral("x1,\"2\"");
        rig.startAndType(&wrong);
        shown.push_back(key(rig));
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        // 3: reversed and right.
        rig.click(rig.find<QLabel>(name::kReverseModeIndicator));
        rig.startAndType();
        shown.push_back(key(rig));
        rig.click(rig.find<QPushButton>(name::kCheckButton));
        // 4: no answer until the time runs out.
        const QString partial = QStringLiteral("9");
        rig.startAndType(&partial);
        shown.push_back(key(rig));
        rig.advance(100'000);
        QCOMPARE(rig.window->state().answeredCount, 4);
        QVERIFY(rig.dialogs.asked().empty());
        QVERIFY(journal.store().waitUntilIdle(30s));

        // Ctrl+J while the answer box has the focus: the accelerator wins over the box.
        rig.find<QLineEdit>(name::kAnswerBox)->setFocus();
        QTest::keyClick(rig.find<QLineEdit>(name::kAnswerBox), Qt::Key_J, Qt::ControlModifier);
        rp::journal::JournalWindow* window = journal.window();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->objectName(), QString::fromLatin1(journal_name::kWindow));
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("学習記録"));

        auto* table = window->findChild<LatestAnswersTable*>(journal_name::kLatestTable);
        QVERIFY(table != nullptr);
        QTRY_COMPARE(table->rowCount(), 4);
        const struct {
            QString typed;
            const char* verdict;
            const char* mode;
        } want[] = {{shown[0], "正解", "数字"},
                    {wrong, "不正解", "数字"},
                    {reversed(shown[2]), "正解", "数字・リバース"},
                    {partial, "時間切れ", "数字・リバース"}};
        for (int row = 0; row < 4; ++row) {
            const int answer = 3 - row;  // latest first
            const auto text = [&](int column) { return table->item(row, column)->text(); };
            QCOMPARE(text(LatestAnswersTable::Shown), shown[answer]);
            QCOMPARE(text(LatestAnswersTable::Typed), want[answer].typed);
            QCOMPARE(text(LatestAnswersTable::Verdict), QString::fromUtf8(want[answer].verdict));
            QCOMPARE(text(LatestAnswersTable::Mode), QString::fromUtf8(want[answer].mode));
        }
        QCOMPARE(table->item(0, LatestAnswersTable::AnswerTime)->text(),
                 QStringLiteral("100.0 秒"));

        // The file holds the display times: set, and measured where the string was painted.
        const std::vector<JudgedAnswer> rows = answersIn(path_);
        QCOMPARE(rows.size(), std::size_t{4});
        QCOMPARE(rows[0].requestedDisplay, std::chrono::microseconds(2'000'000));
        QVERIFY(rows[0].measuredDisplay.has_value());
        QVERIFY(*rows[0].measuredDisplay > 0us);
        QVERIFY(!rows[2].series.has_value());

        // Modeless: the main window trains on while the journal window is open, and the item
        // brings the same window back.
        rig.window->activateWindow();
        rig.click(rig.find<QPushButton>(name::kStartButton));
        QCOMPARE(rig.window->state().displayText, key(rig).toStdString());
        QVERIFY(rig.window->state().timer(rp::TimerId::EndOfDisplay).running());
        rig.find<QAction>(name::kJournalAction)->trigger();
        QCOMPARE(journal.window(), window);
        window->close();
        QTRY_VERIFY(journal.window() == nullptr);
    }

    void theFileIsOpenedOnlyAfterTheMainWindowsFirstPaint() {
        MainWindowRig rig;
        rp::TrainingJournal journal(options(path_));
        FirstPaintProbe probe(journal);
        rig.window->installEventFilter(&probe);
        journal.attach(*rig.window);
        rig.window->load();  // the splash first; the main window follows at 1.8 s
        QTest::qWait(100);
        QVERIFY(!probe.painted);
        QVERIFY(!journal.opened());
        QVERIFY(!QFile::exists(path_));
        rig.advance(1800);
        QTRY_VERIFY(probe.painted);
        QVERIFY(!probe.openedBeforePaint);
        QTRY_VERIFY(journal.opened());
        QVERIFY(journal.store().waitUntilIdle(30s));
        QVERIFY(QFile::exists(path_));
    }

    void anUnwritableJournalNeverStopsTraining() {
        MainWindowRig rig;
        // A folder that cannot be made: its parent is a file.
        QFile blocker(folder_.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        rp::TrainingJournal journal(
            options(blocker.fileName() + QStringLiteral("/journal.sqlite")));
        journal.attach(*rig.window);
        rig.showMain();
        QTRY_VERIFY(journal.opened());
        QVERIFY(journal.store().waitUntilIdle(30s));
        for (int i = 0; i < 3; ++i) {
            rig.startAndType();
            rig.click(rig.find<QPushButton>(name::kCheckButton));
        }
        QCOMPARE(rig.window->state().correctCount, 3);
        QVERIFY(rig.dialogs.asked().empty());  // no message box in the middle of training
        QCOMPARE(journal.store().status().state, rp::journal::JournalState::Off);
        QCOMPARE(journal.store().status().dropped, 3);

        rig.find<QAction>(name::kJournalAction)->trigger();
        QVERIFY(journal.window() != nullptr);
        const QString status =
            journal.window()->findChild<QLabel*>(journal_name::kStatusLine)->text();
        QVERIFY2(status.contains(QStringLiteral("記録を止めました")), qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("3件")), qPrintable(status));
    }

  private:
    rp::TrainingJournalOptions options(const QString& path) {
        return {path, &rp::journal::sqliteJournalBackend(), QStringLiteral(JOURNAL_CHARTS_MODULE),
                &saveFile_};
    }
    static QString key(const MainWindowRig& rig) {
        return rig.find<QLabel>(name::kAnswerKey)->text();
    }
    static std::int64_t displayMs(const MainWindowRig& rig) {
        return std::llround(rig.find<QLineEdit>(name::kDisplayTimeBox)->text().toDouble() * 1000);
    }
    static QString reversed(const QString& text) {
        QString out;
        for (auto it = text.crbegin(); it != text.crend(); ++it) {
            out += *it;
        }
        return out;
    }

    QTemporaryDir folder_;
    QString path_;
    int run_ = 0;
    rp::test::ScriptedSaveFileChooser saveFile_;
};

QTEST_MAIN(TestTrainingJournal)
#include "tst_training_journal.moc"
