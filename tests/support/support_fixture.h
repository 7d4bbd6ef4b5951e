#pragma once

// The support windows wired to fakes, as the main window wires them to the real services.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/qt/qt_text.h"
#include "support/ui/error_report_window_names.h"
#include "support/ui/logo_movie_area.h"
#include "support/ui/manual_mail_window_names.h"
#include "support/ui/support_info_window_names.h"
#include "support/ui/support_windows.h"
#include "support/ui/version_check_failed_window_names.h"
#include "support/ui/version_check_window_names.h"
#include "tests/doubles/fake_http_client.h"
#include "tests/doubles/fake_machine_info.h"
#include "tests/doubles/recording_help_sink.h"
#include "tests/doubles/recording_mail_sender.h"
#include "tests/doubles/recording_shell.h"
#include "tests/doubles/scripted_dialogs.h"

namespace rp::test {

class SupportFixture : public testing::Test {
  protected:
    SupportFixture() = default;
    ~SupportFixture() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            delete w;
        }
    }

    // Returns the open window of that type and object name, nullptr when there is none. Of two
    // (a version check window sliding out while a new one opens) it returns the one not closing.
    template <class Window>
    static Window* openWindow(const char* name) {
        Window* closing = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(widget);
            if (window == nullptr || window->objectName() != QLatin1String(name)) {
                continue;
            }
            if constexpr (requires { window->closing(); }) {
                if (window->closing()) {
                    closing = window;
                    continue;
                }
            }
            return window;
        }
        return closing;
    }
    static ErrorReportWindow* errorReportWindow() {
        return openWindow<ErrorReportWindow>(names::error_report_window::kWindow);
    }
    static ManualMailWindow* manualMailWindow() {
        return openWindow<ManualMailWindow>(names::manual_mail_window::kWindow);
    }
    static SupportInfoWindow* supportInfoWindow() {
        return openWindow<SupportInfoWindow>(names::support_info_window::kWindow);
    }
    static VersionCheckWindow* versionCheckWindow() {
        return openWindow<VersionCheckWindow>(names::version_check_window::kWindow);
    }
    static VersionCheckFailedWindow* versionCheckFailedWindow() {
        return openWindow<VersionCheckFailedWindow>(names::version_check_failed_window::kWindow);
    }

    template <typename T = QWidget>
    static T* child(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Runs the deletions that closing a window queued.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void click(QWidget* window, const char* name) {
        child<QPushButton>(window, name)->click();
    }
    // Waits until the report window's mail, if one is on its way, has gone or failed.
    static void waitForSend() {
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                const ErrorReportWindow* window = errorReportWindow();
                return window == nullptr || !window->sending();
            },
            60'000));
    }

    SupportSettings settings{"https://support.example.com", "support@example.com",
                             "reports@example.org", "smtp://127.0.0.1:1"};
    ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingHelpSink help;
    FakeMachineInfo machine;
    RecordingMailSender mail;
    FakeHttpClient http;
    QString storedBody;  // the main window's hidden report store
    int stores = 0;
    QString systemFolder = QStringLiteral("/usr/share/recallpad");
    std::vector<std::string> playerLog;

    SupportWindows windows{
        {settings, dialogs, shell, help},
        {machine, mail, http,
         [this](QWidget* parent) -> MovieArea* { return new LoggingPlayer(parent, playerLog); }},
        {[this](const QString& body) {
             storedBody = body;
             ++stores;
         },
         [this] { return storedBody; }, [] { return QStringLiteral("Zentravo 2.81j"); },
         [this] { return systemFolder; }}};

  private:
    // The logo player that also notes each order it gets, in order with the dialogs.
    class LoggingPlayer final : public QObject, public MovieArea {
      public:
        LoggingPlayer(QWidget* parent, std::vector<std::string>& log)
            : QObject(parent), area_(LogoMovieArea::make(parent)), log_(log) {}
        QWidget* widget() override { return area_->widget(); }
        bool setMovie(const QString& path) override {
            log_.push_back("setMovie " + path.toStdString());
            return area_->setMovie(path);
        }
        void stop() override {
            log_.emplace_back("stop");
            area_->stop();
        }

      private:
        MovieArea* area_;
        std::vector<std::string>& log_;
    };
};

}  // namespace rp::test
