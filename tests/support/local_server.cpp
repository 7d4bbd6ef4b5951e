/*
 * Starts a server program with extra environment entries and waits until it accepts TCP
 * connections on a given local port. A test checks started() before use, and the destructor stops
 * the process.
 */
#include "tests/support/local_server.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace rp::test {

// Listening on port 0 lets the system pick a free port. The probe closes on return, so the port is
// free but not reserved. Returns 0 if listening fails.
quint16 freeLocalPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return probe.serverPort();
}

LocalServer::LocalServer(const QString& program, const QStringList& arguments, quint16 port,
                         const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        // Each entry is split at its first '='. An entry without '=' gives -1, so both left(-1)
        // and mid(0) return the whole entry.
        const auto eq = entry.indexOf(QLatin1Char('='));
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    process_.setProcessEnvironment(env);
    process_.start(program, arguments);
    // If the process does not start within 5 s, started_ stays false.
    if (!process_.waitForStarted(5000)) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // Tries for up to 10 s, while the process is still running, giving each connect 200 ms with a
    // 50 ms pause between tries. If the process exits early, the loop stops with started_ false.
    while (clock.elapsed() < 10000 && process_.state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) {
            socket.disconnectFromHost();
            started_ = true;
            return;
        }
        QThread::msleep(50);
    }
}

LocalServer::~LocalServer() {
    // The process is asked to terminate first, and killed only if it has not finished after 3 s.
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

}  // namespace rp::test
