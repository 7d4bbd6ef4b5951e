#pragma once

// A server process that a test starts on 127.0.0.1 and stops when it goes out of scope.

#include <QProcess>
#include <QStringList>

namespace rp::test {

// Returns a port on 127.0.0.1 that was free a moment ago.
[[nodiscard]] quint16 freeLocalPort();

class LocalServer {
  public:
    // Starts `program` with `arguments` (and extra environment entries) and waits until
    // 127.0.0.1:`port` accepts connections. Check started() before use.
    LocalServer(const QString& program, const QStringList& arguments, quint16 port,
                const QStringList& environment = {});
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

  private:
    QProcess process_;
    bool started_ = false;
};

}  // namespace rp::test
