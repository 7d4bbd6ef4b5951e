// Printing the results window through a real CUPS scheduler and its PDF queue (started by the
// ctest fixture cups-fixture.sh): one page whose picture is the window as it was when printed,
// with the comment line only when one was entered.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <optional>

#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_text.h"
#include "results/ui/results_window.h"
#include "results/ui/results_window_names.h"
#include "results/ui/results_window_texts.h"
#include "tests/doubles/scripted_dialogs.h"

using namespace rp;
using namespace rp::test;
namespace name = rp::names::results_window;

namespace {

// The real printer, keeping the picture it was given.
class RecordingPrinter final : public Printer {
  public:
    // Each printPage call overwrites the kept page and result, so after a test they describe the
    // last page sent to the real printer.
    explicit RecordingPrinter(const QString& documentName) : printer_(documentName) {}
    // The image is stored before it is handed on, so the test can compare the PDF against exactly
    // what the window gave the printer, even when printing fails.
    PrintResult printPage(const QImage& image) override {
        page = image;
        result = printer_.printPage(image);
        return result;
    }
    QImage page;
    // Starts as Failed, so a test that expects Printed fails if the window never reached the
    // printer.
    PrintResult result = PrintResult::Failed;

  private:
    QtPrinter printer_;
};

// Runs a tool; returns its output, or nothing when it failed.
std::optional<QString> run(const QString& program, const QStringList& arguments) {
    // Only standard output is returned; standard error is dropped. pdfinfo and pdftoppm are called
    // this way, and their success is judged by exit code alone.
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60 seconds. A timeout, a crash or any non-zero exit code gives nullopt, so
    // callers can use the result directly as a pass or fail condition.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bounding box of everything that is not paper white.
QRect inkBox(const QImage& page) {
    // A null QRect joined with a pixel rect gives that pixel rect, so the box grows from nothing.
    // A page with no ink returns a null rect.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            // A pixel counts as ink when any one channel drops below 235, which lets near-white
            // noise from rasterising pass as paper.
            if (qRed(p) < 235 || qGreen(p) < 235 || qBlue(p) < 235) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Mean absolute difference per colour channel, 0..255.
double meanDifference(const QImage& a, const QImage& b) {
    // Both images must have the same size and be read at a's dimensions; the caller scales the
    // grabbed picture to the ink box first.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Dividing by three channels times the pixel count gives a per-channel mean on the 0..255
    // scale. For example, a total of 300 over a 10×10 image is 1.0.
    return sum / (3.0 * a.width() * a.height());
}

double meanBrightness(const QImage& image, const QRect& rect) {
    double sum = 0;
    // The rect must lie inside the image. Its bounds are inclusive, matching QRect::bottom() and
    // right().
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    // The average of qGray values, 0 for black and 255 for white, which the test compares against
    // its light and dark thresholds.
    return sum / (rect.width() * rect.height());
}

}  // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

  private:
    QString outputDir_;
    // Increased once per data row, so each row's document name, and the PDF file name that carries
    // it, is distinct within one run.
    int job_ = 0;

    // Waits until cups-pdf has written a complete PDF whose name carries `token`.
    std::optional<QString> waitForPdf(const QString& token) {
        QElapsedTimer clock;
        clock.start();
        qint64 lastSize = -1;
        // Polls every 250 ms for up to two minutes. A file counts as complete only when it is
        // non-empty, its size has not changed between two polls, and pdfinfo can read it, so a PDF
        // still being written is not taken.
        while (clock.elapsed() < 120000) {
            const QStringList found =
                QDir(outputDir_).entryList({QStringLiteral("*%1*.pdf").arg(token)}, QDir::Files);
            // Only the first matching file is considered; the token is meant to make that match
            // unique.
            if (!found.isEmpty()) {
                const QString path = QDir(outputDir_).filePath(found.first());
                const qint64 size = QFileInfo(path).size();
                if (size > 0 && size == lastSize && run("pdfinfo", {path})) {
                    return path;
                }
                lastSize = size;
            }
            QTest::qWait(250);
        }
        return std::nullopt;
    }

  private Q_SLOTS:
    void initTestCase() {
        // The fixture's state directory. A skip marker there means the private scheduler could not
        // be started, and the whole test case is skipped.
        const QString state = qEnvironmentVariable("RP_CUPS_STATE");
        if (QFile::exists(state + "/skip")) {
            QSKIP("no private print scheduler (needs root)");
        }
        QFile dir(state + "/output-dir");
        if (dir.open(QIODevice::ReadOnly)) {
            // If the file cannot be read, outputDir_ stays empty and each data row fails at its
            // first check rather than waiting for a PDF.
            outputDir_ = QString::fromUtf8(dir.readAll()).trimmed();
        }
    }

    void printsTheWindowAsOnePage_data() {
        QTest::addColumn<bool>("withComment");
        QTest::newRow("with a comment") << true;
        QTest::newRow("without a comment") << false;
    }

    void printsTheWindowAsOnePage() {
        QFETCH(bool, withComment);
        QVERIFY2(!outputDir_.isEmpty(), "the fixture did not say where pages go");

        TrainingState state = makeTrainingState();
        state.correctCount = 7;
        state.wrongCount = 3;
        state.answeredCount = 10;
        state.score = 400;
        state.timeHistory = "!!1.5#2.5#3.0#1.0#2.0#4.5#2.5#3.5#1.5#2.0#?";
        ScriptedDialogs dialogs;
        // The answers run in this order: yes to printing, yes or no to a comment, the comment text
        // only when one is wanted, then OK for the printer-ready box.
        dialogs.queueAnswer(Answer::Yes);
        dialogs.queueAnswer(withComment ? Answer::Yes : Answer::No);
        if (withComment) {
            dialogs.queueInput("印刷テストのコメントです。");
        }
        dialogs.queueAnswer(Answer::Ok);

        // Built from the process id and the job counter, then passed as the document name, so the
        // PDF can be found among other files in the output folder.
        const QString token =
            QStringLiteral("rpprint%1x%2").arg(QCoreApplication::applicationPid()).arg(++job_);
        RecordingPrinter printer(token);
        QPointer<ResultsWindow> window = new ResultsWindow(state, dialogs, printer);
        window->showAndActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Geometry and size are read before printing: the comment line is hidden again once
        // printing ends, and the window is deleted before the page is examined.
        const QRect commentLine = window->findChild<QLineEdit*>(name::kCommentLine)->geometry();
        const QSize windowSize = window->size();
        window->printResults();
        // The window is restored and no trouble was reported.
        QCOMPARE(int(dialogs.asked().size()), withComment ? 4 : 3);
        QVERIFY(!window->findChild<QLineEdit*>(name::kCommentLine)->isVisible());
        QCOMPARE(printer.result, PrintResult::Printed);
        // The QPointer is only used to reach the raw pointer here; the window is owned by no
        // parent, so the test deletes it.
        delete window.data();

        const std::optional<QString> pdf = waitForPdf(token);
        QVERIFY2(pdf, qPrintable("no PDF for " + token + " in " + outputDir_));
        // The page lands in the owner's PDF folder: leave nothing behind there.
        const auto removePdf = qScopeGuard([&] { QFile::remove(*pdf); });
        const QString info = run("pdfinfo", {*pdf}).value_or(QString());
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString raster = work.filePath("page");
        // pdftoppm writes raster plus ".png" at 96 dpi, one file because of -singlefile, which is
        // the path loaded on the next line.
        QVERIFY(run("pdftoppm", {"-r", "96", "-png", "-singlefile", *pdf, raster}));
        const QImage page(raster + ".png");
        QVERIFY(!page.isNull());
        if (const QString keep = qEnvironmentVariable("RP_KEEP_PRINTED_PAGES"); !keep.isEmpty()) {
            page.save(QDir(keep).filePath(token + ".png"));
        }

        // The window's picture is the page's only ink; it keeps its proportions.
        const QRect ink = inkBox(page);
        // The picture must cover more than half the window's width, which rules out a box of stray
        // marks being taken for the page.
        QVERIFY(ink.width() > windowSize.width() / 2);
        const double aspect = double(ink.width()) / ink.height();
        const double expectedAspect = double(windowSize.width()) / windowSize.height();
        // The aspect ratio of the ink must match the window's within 0.02, so the page is neither
        // stretched nor cropped.
        QVERIFY2(std::abs(aspect - expectedAspect) < 0.02,
                 qPrintable(QString("%1 vs %2").arg(aspect).arg(expectedAspect)));

        // Both images are cut or scaled to the ink box and put into the same pixel format, so
        // meanDifference compares them pixel by pixel.
        const QImage printed = page.copy(ink).convertToFormat(QImage::Format_RGB32);
        const QImage grabbed =
            printer.page.scaled(ink.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        const double difference = meanDifference(printed, grabbed);
        qInfo("mean difference between page and window: %.2f of 255", difference);
        QVERIFY2(difference < 6, qPrintable(QString::number(difference)));

        // The comment line is a white box on the dark window exactly when a comment was asked.
        const double scale = double(ink.width()) / windowSize.width();
        const QRect line(qRound(commentLine.x() * scale), qRound(commentLine.y() * scale),
                         qRound(commentLine.width() * scale), qRound(commentLine.height() * scale));
        // Shrinking the rect by 2 px on each side keeps the line's border and anti-aliased edges
        // out of the mean.
        const double brightness = meanBrightness(printed, line.adjusted(2, 2, -2, -2));
        if (withComment) {
            QVERIFY2(brightness > 170, qPrintable(QString::number(brightness)));
        } else {
            QVERIFY2(brightness < 110, qPrintable(QString::number(brightness)));
        }
    }

    void noPrinter() {
        TrainingState state = makeTrainingState();
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(Answer::Yes);
        dialogs.queueAnswer(Answer::No);
        dialogs.queueAnswer(Answer::Ok);
        // This queue name is expected to match no printer, so printing ends in the no-printer
        // message, the fourth box after yes, no and OK.
        QtPrinter printer("rp no printer");
        QPointer<ResultsWindow> window = new ResultsWindow(state, dialogs, printer);
        window->showAndActivate();
        window->printResults();
        QCOMPARE(int(dialogs.asked().size()), 4);
        QCOMPARE(QString::fromStdString(dialogs.asked().back().text),
                 toQString(texts::results_window::kNoPrinter));
        // After the trouble message the print button is visible again, so the window has been
        // restored.
        QVERIFY(window->findChild<QWidget*>(name::kPrintButton)->isVisible());
        delete window.data();
    }
};

QTEST_MAIN(CupsPrintTest)
#include "cups_print_test.moc"
