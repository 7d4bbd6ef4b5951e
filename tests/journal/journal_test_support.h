#pragma once

// Shared by the journal's tests and their child process: answers made from a number and a tag,
// so that whoever reads the file can tell exactly which answers must be in it, and a private
// folder per test.

#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "journal/journal_store.h"
#include "journal/judged_answer.h"
#include "journal/sqlite/sqlite_backend.h"

namespace rp::test {

using namespace rp::journal;

// The answer number `seq` of the writer called `tag`. Its typed text holds a comma, quotes and a
// line break, and every field differs from one number to the next.
inline JudgedAnswer numberedAnswer(std::int64_t seq, const std::string& tag) {
    using namespace std::chrono;
    JudgedAnswer answer;
    answer.answeredAt = sys_days{year{2026} / 12 / 16} + 9h + milliseconds{seq * 1500};
    answer.charMode = static_cast<journal::CharMode>(seq % 3);
    answer.reverseMode = seq % 2 == 1;
    answer.shown = tag + "-" + std::to_string(seq);
    answer.digitCount = static_cast<int>(answer.shown.size());
    answer.requestedDisplay = milliseconds{500 + seq % 7 * 10};
    if (seq % 4 != 0) {
        answer.measuredDisplay = answer.requestedDisplay + microseconds{seq % 13 * 37};
    }
    answer.typed = "a,\"b\"\n" + answer.shown;
    answer.verdict = static_cast<journal::Verdict>(seq % 3);
    answer.answerTime = milliseconds{1000 + seq};
    if (seq % 2 == 0) {
        answer.series = SeriesPlace{static_cast<int>(seq % 5) + 1, 5};
    }
    return answer;
}

// A store of the file at `path`, with the SQLite code linked into the test rather than the
// module the program loads.
inline JournalStore::Options storeOptions(const QString& path) {
    JournalStore::Options options;
    options.path = path;
    options.backend = &sqliteJournalBackend();
    return options;
}

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
// Readable by every user, so a child running as another user can reach what is inside.
class TempDir {
  public:
    explicit TempDir(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() /
                ("rp-journal-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                       std::filesystem::perms::others_exec);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] QString path() const { return QString::fromStdString(path_.string()); }
    [[nodiscard]] QString file(const QString& name) const {
        return path() + QLatin1Char('/') + name;
    }

  private:
    std::filesystem::path path_;
};

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace rp::test
