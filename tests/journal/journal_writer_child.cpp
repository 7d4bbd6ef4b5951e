// A program that records numbered answers into a journal through JournalStore, for the tests
// that kill writers, run two at once, or take their folder or disk away.
//
//   journal_writer_child --path FILE --tag NAME [--count N] [--as-nobody] [--file-size-limit B]
//
// --count 0 (the default) records until killed. After each commit it writes "commit <row id>
// <number>" on standard output, straight to the file descriptor. When done it writes
// "status <state> <fault> <written> <dropped>" and the fault's own words on a line of their own.

#include <sys/resource.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <string>

#include "journal/journal_store.h"
#include "tests/journal/journal_test_support.h"

namespace {

void say(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const QString& name, const QString& fallback = {}) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
    };
    const QString path = option(QStringLiteral("--path"));
    const std::string tag = option(QStringLiteral("--tag"), QStringLiteral("w")).toStdString();
    const long long count = option(QStringLiteral("--count"), QStringLiteral("0")).toLongLong();
    const long long sizeLimit =
        option(QStringLiteral("--file-size-limit"), QStringLiteral("0")).toLongLong();

    if (args.contains(QStringLiteral("--as-nobody")) && ::geteuid() == 0) {
        // A root process writes anywhere; a read-only folder means something only to others.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            say("cannot become nobody");
            return 2;
        }
    }

    rp::journal::JournalStore::Options options = rp::test::storeOptions(path);
    options.programVersion = "test-" + tag;
    options.afterCommit = [&tag](qint64 rowId, const rp::journal::JudgedAnswer& answer) {
        // The number is the text after the last '-' of the string shown.
        const std::string number = answer.shown.substr(tag.size() + 1);
        say("commit " + std::to_string(rowId) + " " + number);
    };
    rp::journal::JournalStore store(options);
    store.open();
    if (!store.waitUntilIdle(std::chrono::seconds(60))) {
        say("open took too long");
        return 2;
    }
    if (sizeLimit > 0) {
        // Writes past this size fail as on a full disk; the signal would end the program instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(sizeLimit), static_cast<rlim_t>(sizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (long long seq = 1; count == 0 || seq <= count; ++seq) {
        store.record(rp::test::numberedAnswer(seq, tag));
        if (count == 0) {
            // Writing as fast as the disk allows; the queue stays short.
            (void)store.waitUntilIdle(std::chrono::seconds(60));
        }
    }
    (void)store.waitUntilIdle(std::chrono::seconds(120));
    const rp::journal::JournalStatus status = store.status();
    say("status " + std::to_string(static_cast<int>(status.state)) + " " +
        std::to_string(static_cast<int>(status.fault)) + " " + std::to_string(status.written) +
        " " + std::to_string(status.dropped));
    say(status.detail.toStdString());
    return 0;
}
