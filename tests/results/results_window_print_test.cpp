// The printing procedure of the results window with scripted message boxes and a fake printer.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

#include "engine/training_state.h"
#include "platform/qt/qt_text.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_names.h"
#include "results/ui/results_window_texts.h"
#include "tests/doubles/gui/fake_printer.h"
#include "tests/doubles/scripted_dialogs.h"

using namespace rp;
using namespace rp::test;
namespace name = rp::names::results_window;

namespace {

// One step of the user's side of the procedure.
struct Reply {
    // For Typed, only text is used by play; the answer field is used only for Button.
    enum Kind { Button, Typed } kind = Button;
    Answer answer = Answer::No;
    QString text;
};
using Script = QList<Reply>;

Reply button(Answer answer) { return {Reply::Button, answer, {}}; }
// Ok is filled in only to complete the aggregate; play passes just the text on to the input box.
Reply typed(const QString& text) { return {Reply::Typed, Answer::Ok, text}; }

// What the window showed when the page was taken.
struct PageState {
    bool commentShown = false;
    QString comment;
    // Defaults to true so that a page missing from the record would fail the check that the print
    // button was hidden.
    bool printButtonShown = true;
    QString title;
};

// Scripted boxes that can look at the window just before an input box opens.
class HookedDialogs final : public Dialogs {
  public:
    ScriptedDialogs script;
    // When set, this is called just before each input box is answered, while the window is still
    // in its asking state.
    std::function<void()> beforeInput;

    void queueAnswer(Answer answer) { script.queueAnswer(answer); }
    void queueInput(std::string text) { script.queueInput(std::move(text)); }
    // Returns the script's record, in order, of each message and input box that was asked.
    [[nodiscard]] const auto& asked() const { return script.asked(); }

    Answer message(std::string_view text, std::string_view title, Buttons buttons) override {
        return script.message(text, title, buttons);
    }
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultText) override {
        // Called before the scripted answer, so the hook sees the window as the user would while
        // typing.
        if (beforeInput) {
            beforeInput();
        }
        return script.input(prompt, title, defaultText);
    }
};

}  // namespace

// Registered so Script and PrintResult can be used as QTest data columns.
Q_DECLARE_METATYPE(Script)
Q_DECLARE_METATYPE(rp::PrintResult)

class ResultsWindowPrintTest : public QObject {
    Q_OBJECT

  private:
    TrainingState state_ = makeTrainingState();
    // Held in unique_ptrs so init can create fresh ones for each test. The window keeps references
    // to them, so cleanup deletes the window before the next init replaces them.
    std::unique_ptr<HookedDialogs> dialogs_;
    std::unique_ptr<FakePrinter> printer_;
    QPointer<ResultsWindow> window_;
    QList<PageState> pages_;

    template <class T>
    T* child(const char* objectName) {
        return window_->findChild<T*>(QString::fromLatin1(objectName));
    }

    // All replies are queued before the click, and the checks after play read the results at once,
    // so the whole print procedure has to finish inside the click.
    void play(const Script& script) {
        for (const Reply& reply : script) {
            if (reply.kind == Reply::Button) {
                dialogs_->queueAnswer(reply.answer);
            } else {
                dialogs_->queueInput(reply.text.toStdString());
            }
        }
        QTest::mouseClick(child<QPushButton>(name::kPrintButton), Qt::LeftButton);
    }

    // The titles of the boxes, in the order they were asked.
    QStringList askedTitles() const {
        QStringList titles;
        for (const auto& asked : dialogs_->asked()) {
            titles << QString::fromStdString(asked.title);
        }
        return titles;
    }

    // A finished procedure, whether printed, cancelled or failed, has to show the print button,
    // clear the print title and hide the comment line.
    void restoredAfterwards() {
        QVERIFY(child<QPushButton>(name::kPrintButton)->isVisible());
        QVERIFY(child<QLabel>(name::kPrintTitle)->text().isEmpty());
        QVERIFY(!child<QLineEdit>(name::kCommentLine)->isVisible());
    }

  private Q_SLOTS:
    void init() {
        dialogs_ = std::make_unique<HookedDialogs>();
        printer_ = std::make_unique<FakePrinter>();
        pages_.clear();
        printer_->onPrint = [this](const QImage& page) {
            // The grabbed page must be in device pixels, so it is the window size multiplied by
            // devicePixelRatio.
            QCOMPARE(page.size(), window_->size() * window_->devicePixelRatio());
            // The window's controls are read at the moment the page is taken, because afterwards
            // the window is already restored.
            pages_.append({child<QLineEdit>(name::kCommentLine)->isVisible(),
                           child<QLineEdit>(name::kCommentLine)->text(),
                           child<QPushButton>(name::kPrintButton)->isVisible(),
                           child<QLabel>(name::kPrintTitle)->text()});
        };
        window_ = new ResultsWindow(state_, *dialogs_, *printer_);
        window_->showAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }

    void cleanup() { delete window_.data(); }

    void questions_data() {
        const QString fifty(50, QChar(0x5B57));  // 字
        const QString fiftyOne(51, QChar(0x5B57));
        const QString ask = "成績印刷確認";
        const QString askComment = "コメント入力確認";
        const QString input = "50文字以内でコメントを入力してください。";
        const QString ready = "印刷確認";

        QTest::addColumn<Script>("script");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("printed");
        QTest::addColumn<bool>("commentOnPage");
        QTest::addColumn<QString>("commentText");

        // Declining the first question asks nothing more, and the comment line keeps the text it
        // had when the window was built.
        QTest::newRow("No") << Script{button(Answer::No)} << QStringList{ask} << 0 << false
                            << "コメント記入欄";
        QTest::newRow("Yes, No, OK: no comment line")
            << Script{button(Answer::Yes), button(Answer::No), button(Answer::Ok)}
            << QStringList{ask, askComment, ready} << 1 << false << "コメント記入欄";
        QTest::newRow("Yes, Yes, empty, OK: an empty comment line")
            << Script{button(Answer::Yes), button(Answer::Yes), typed(""), button(Answer::Ok)}
            << QStringList{ask, askComment, input, ready} << 1 << true << "";
        QTest::newRow("50 characters are accepted")
            << Script{button(Answer::Yes), button(Answer::Yes), typed(fifty), button(Answer::Ok)}
            << QStringList{ask, askComment, input, ready} << 1 << true << fifty;
        // A 51-character comment brings up an error box, and then the input box is asked again.
        QTest::newRow("51 characters are asked again")
            << Script{button(Answer::Yes), button(Answer::Yes),     typed(fiftyOne),
                      button(Answer::Ok),  typed("よくできました"), button(Answer::Ok)}
            << QStringList{ask, askComment, input, "Error", input, ready} << 1 << true
            << "よくできました";
        // Cancel at the printer-ready box prints nothing, but the comment already typed stays in
        // the line.
        QTest::newRow("Cancel at the last question prints nothing")
            << Script{button(Answer::Yes), button(Answer::Yes), typed("abc"),
                      button(Answer::Cancel)}
            << QStringList{ask, askComment, input, ready} << 0 << true << "abc";
    }

    void questions() {
        QFETCH(Script, script);
        QFETCH(int, printed);
        QFETCH(bool, commentOnPage);
        QFETCH(QString, commentText);
        play(script);

        QTEST(askedTitles(), "titles");
        QCOMPARE(int(printer_->pages.size()), printed);
        if (printed > 0) {
            const PageState& page = pages_.first();
            QCOMPARE(page.commentShown, commentOnPage);
            if (commentOnPage) {
                QCOMPARE(page.comment, commentText);
            }
            QVERIFY(!page.printButtonShown);
            // While the page is taken, the print title label shows this caption; afterwards it is
            // empty again.
            QCOMPARE(page.title, QString("Zentravo 2.81j"));
        }
        restoredAfterwards();
        // The comment stays in the hidden line for later.
        QCOMPARE(child<QLineEdit>(name::kCommentLine)->text(), commentText);
    }

    void texts() {
        play(Script{button(Answer::Yes), button(Answer::Yes), typed(QString(51, 'x')),
                    button(Answer::Ok), typed("ok"), button(Answer::Ok)});
        const auto& asked = dialogs_->asked();
        QCOMPARE(int(asked.size()), 6);
        QCOMPARE(asked[0].text, std::string("成績を印刷しますか？"));
        QCOMPARE(asked[0].buttons, Buttons::YesNo);
        QCOMPARE(asked[1].text, std::string("コメントを入力し印刷しますか？"));
        QCOMPARE(asked[1].buttons, Buttons::YesNo);
        QVERIFY(asked[2].input);
        // asked[4], the second input, is not checked; it repeats the empty prompt of asked[2].
        QCOMPARE(asked[2].text, std::string());         // empty prompt
        QCOMPARE(asked[2].defaultText, std::string());  // empty default
        QCOMPARE(asked[3].text, std::string("50文字以内で再度入力して下さい。"));
        QCOMPARE(asked[3].buttons, Buttons::Ok);
        QCOMPARE(asked[5].text, std::string("プリンターの準備が完了したらOKを押してください。"
                                            "印刷を中止したい場合はキャンセルを押してください。"));
        QCOMPARE(asked[5].buttons, Buttons::OkCancel);
    }

    void commentLineIsShownWhileAsking() {
        bool shownWhileAsking = false;
        dialogs_->beforeInput = [&] {
            auto* line = child<QLineEdit>(name::kCommentLine);
            // In a new window the line shows its designed text until the comment is entered.
            shownWhileAsking =
                line->isVisible() && line->text() == QString::fromUtf8("コメント記入欄");
        };
        play(Script{button(Answer::Yes), button(Answer::Yes), typed("x"), button(Answer::Cancel)});
        // This checks the state at input time only; cancelling afterwards must still restore the
        // window.
        QVERIFY(shownWhileAsking);
        restoredAfterwards();
    }

    void aLaterPrintoutShowsNoCommentUnlessAskedAgain() {
        play(Script{button(Answer::Yes), button(Answer::Yes), typed("first"), button(Answer::Ok)});
        play(Script{button(Answer::Yes), button(Answer::No), button(Answer::Ok)});
        QCOMPARE(pages_.size(), 2);
        QVERIFY(pages_[0].commentShown);
        // A comment given for one printout does not carry over: the second page hides the line
        // because the comment question was answered No.
        QVERIFY(!pages_[1].commentShown);
    }

    void printerTroubleIsExplainedAndTheWindowRestored_data() {
        QTest::addColumn<PrintResult>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer")
            << PrintResult::NoPrinter << toQString(texts::results_window::kNoPrinter);
        QTest::newRow("failed") << PrintResult::Failed
                                << toQString(texts::results_window::kPrintFailed);
    }

    void printerTroubleIsExplainedAndTheWindowRestored() {
        QFETCH(PrintResult, result);
        printer_->result = result;
        play(Script{button(Answer::Yes), button(Answer::No), button(Answer::Ok)});
        const auto& asked = dialogs_->asked();
        // Yes, No and OK, followed by the trouble message as the fourth box, which is given an
        // empty title.
        QCOMPARE(int(asked.size()), 4);
        QTEST(QString::fromStdString(asked.back().text), "message");
        QCOMPARE(asked.back().title, std::string());  // the program title
        restoredAfterwards();
        // Trouble while printing must not destroy the window.
        QVERIFY(!window_.isNull());
    }
};

QTEST_MAIN(ResultsWindowPrintTest)
#include "results_window_print_test.moc"
