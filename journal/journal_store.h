#pragma once

// The journal as the running program uses it: record() on the GUI thread only puts the answer in
// a queue; a worker thread with its own SQLite connection opens the file and writes each answer
// in a transaction of its own. Training never waits for the disk: a fault (an unwritable folder,
// a full disk) turns recording off for the rest of the run and is told through status().
//
// Use: construct it early (cheap, no thread), call open() once the main window is on screen,
// hand every judged answer to record(), and give it to the journal window for its status and
// controls. backend() gives the readers of the same file for the window and the CSV export.

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "journal/journal_status.h"
#include "journal/judged_answer.h"

namespace rp::journal {

class JournalBackend;
struct Task;

class JournalStore final : public QObject, public AnswerRecorder {
    Q_OBJECT

  public:
    struct Options {
        QString path;  // the journal file; empty for defaultJournalPath()
        std::string programVersion;
        std::chrono::system_clock::time_point runStartedAt = std::chrono::system_clock::now();
        // How long a write waits while another program holds the file before trying again.
        std::chrono::milliseconds busyTimeout{5000};
        // Called on the worker thread after each answer's transaction has committed.
        std::function<void(qint64 rowId, const JudgedAnswer& answer)> afterCommit;
        // Where journal files come from; null for the installed SQLite module, which the worker
        // thread loads, so that Qt SQL is not loaded before open().
        JournalBackend* backend = nullptr;
    };

    explicit JournalStore(Options options, QObject* parent = nullptr);
    // Writes what is still queued (waiting a few seconds at most for a busy file), then stops.
    ~JournalStore() override;
    JournalStore(const JournalStore&) = delete;
    JournalStore& operator=(const JournalStore&) = delete;

    // Starts the worker thread, which opens and checks the file and adds this run's row.
    // Answers recorded before it wait in the queue. Calls after the first do nothing.
    void open();

    // Queues the answer (when recording is on and no fault stopped it); returns at once.
    void record(const JudgedAnswer& answer) override;

    // The user's choice, kept in the journal for later runs; on by default.
    void setRecording(bool on);
    [[nodiscard]] bool recording() const { return wanted_.load(); }

    // Empties the journal after what is queued has been written; cleared() follows.
    void clear();

    [[nodiscard]] JournalStatus status() const;
    [[nodiscard]] const QString& path() const { return path_; }

    // The backend, loading the module on the calling thread if the worker has not yet; null
    // when it cannot be loaded (status() says why once the store is open).
    [[nodiscard]] JournalBackend* backend();

    // Waits until the file is open and everything asked so far is done; false when `limit` ran
    // out first.
    [[nodiscard]] bool waitUntilIdle(std::chrono::milliseconds limit);

  Q_SIGNALS:
    // From the worker thread (queued to the receivers' threads).
    void statusChanged();
    void answerWritten();
    void cleared();

  private:
    class Worker;
    struct Shared;

    void enqueue(Task task);

    QString path_;
    JournalBackend* backend_;
    QString backendError_;
    std::once_flag backendLoaded_;
    std::atomic<bool> wanted_{true};
    std::atomic<bool> accepting_{true};
    std::unique_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace rp::journal
