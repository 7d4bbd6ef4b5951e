// What the program has loaded when the splash first paints, and once the main window is up: the
// libraries and plugins that only a later action needs stay out, or every start pays for them.

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/recallpad_program.h"
#include "main_window/main_window.h"
#include "main_window/splash_window_names.h"
#include "widgets/application_look.h"

namespace rp::test {
namespace {

// The files mapped into this process that match any of `patterns`, one a line.
std::string mappedFilesMatching(const QStringList& patterns) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return "(cannot read /proc/self/maps)";
    }
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0) {
            continue;
        }
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        for (const QString& pattern : patterns) {
            if (path.contains(pattern) && !found.contains(path)) {
                found.append(path);
            }
        }
    }
    return found.join(QLatin1Char('\n')).toStdString();
}

// Catches the splash's first paint event.
class FirstSplashPaint final : public QObject {
  public:
    explicit FirstSplashPaint(std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
        qApp->installEventFilter(this);
    }
    ~FirstSplashPaint() override { qApp->removeEventFilter(this); }
    FirstSplashPaint(const FirstSplashPaint&) = delete;
    FirstSplashPaint& operator=(const FirstSplashPaint&) = delete;
    [[nodiscard]] bool seen() const { return seen_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String(names::splash_window::kWindow)) {
            seen_ = true;
            onPaint_();
        }
        return false;
    }

  private:
    std::function<void()> onPaint_;
    bool seen_ = false;
};

TEST(ProgramStart, LaterNeedsAreNotLoadedForTheSplashNorTheMainWindow) {
    // Picture-format plugins (and the libraries they bring) serve pictures shown after the splash;
    // libcurl serves the first mail, Qt Network the first version check.
    const QStringList laterOnly{QStringLiteral("/imageformats/"), QStringLiteral("libjpeg"),
                                QStringLiteral("libcurl"), QStringLiteral("libQt6Network")};
    prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    std::string atSplashPaint = "(the splash never painted)";
    FirstSplashPaint paint([&] { atSplashPaint = mappedFilesMatching(laterOnly); });
    ProgramEdges edges;
    edges.systemFolder = [] { return QStringLiteral(RP_SYSTEM_FOLDER); };
    RecallpadProgram program(edges);
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paint.seen(); }, 5000));
    EXPECT_EQ(atSplashPaint, "");

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return program.mainWindow() != nullptr && program.mainWindow()->isVisible(); },
        5000));
    // The main window's design pictures are JPEGs: from here the JPEG plugin is expected.
    EXPECT_EQ(mappedFilesMatching({QStringLiteral("libcurl"), QStringLiteral("libQt6Network")}),
              "");
}

}  // namespace
}  // namespace rp::test
