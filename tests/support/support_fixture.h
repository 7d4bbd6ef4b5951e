#pragma once

// The support windows wired to fakes, as the main window wires them to the real services.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/ui/logo_movie_area.h"
#include "support/ui/support_windows.h"
#include "tests/doubles/fake_http_client.h"
#include "tests/doubles/fake_machine_info.h"
#include "tests/doubles/recording_mail_sender.h"
#include "tests/support/test_doubles.h"

namespace rp::test {

inline QString q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

class SupportFixture : public testing::Test {
  protected:
    SupportFixture() = default;
    ~SupportFixture() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            delete w;
        }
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

    SupportSettings settings{"https://support.example.com", "support@example.com",
                             "reports@example.org", "smtp://127.0.0.1:1"};
    Dialogs dialogs;
    Shell shell;
    Help help;
    FakeMachineInfo machine;
    RecordingMailSender mail;
    FakeHttpClient http;
    QString storedBody;  // the main window's hidden Text7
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
