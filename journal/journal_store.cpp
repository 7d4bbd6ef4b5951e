/*
 * Keeps training off the disk: the GUI thread only puts tasks in a queue, and one worker thread
 * pops them in order and runs them against its own JournalFile. Shared holds the queue, the status
 * and the flags that both threads read under one mutex; wanted_ and accepting_ are atomics that
 * the worker sets and record() reads without the lock. open() must start the worker before
 * anything is written; until then, answers wait in the queue. The destructor sets a drain deadline
 * and joins the thread, and tasks still waiting after that deadline are given up.
 */
#include "journal/journal_store.h"

#include <sys/resource.h>
#include <unistd.h>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>

#include "journal/journal_backend.h"
#include "journal/journal_modules.h"
#include "journal/journal_paths.h"

namespace rp::journal {

namespace {

using Clock = std::chrono::steady_clock;

// How long the destructor lets the queue drain while another program holds the file.
constexpr auto kDrainLimit = std::chrono::seconds(3);
// This is the pause between rounds in retryWhileBusy, added on top of the busy time-out that each
// write has already waited inside the writer.
constexpr auto kBusyPause = std::chrono::milliseconds(50);
constexpr int kWriterNice = 10;

struct ClearTask {};
struct PreferenceTask {
    bool on = true;
};

}  // namespace

// The variant's alternative picks the handle() overload through std::visit; only JudgedAnswer
// tasks count as dropped when they are skipped.
struct Task {
    std::variant<JudgedAnswer, ClearTask, PreferenceTask> what;
};

// Everything both threads touch, apart from the two atomics, is guarded by mutex; waitUntilIdle
// reads opened, tasks and working together as its idle test.
struct JournalStore::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // tasks arrived or stopping
    std::condition_variable idle;  // the queue ran empty
    std::deque<Task> tasks;
    bool opened = false;
    // This is true while a popped task is being handled, so an empty queue alone does not look
    // idle.
    bool working = false;
    bool stopping = false;
    Clock::time_point stopDeadline{};
    JournalStatus status;
};

class JournalStore::Worker final : public QThread {
  public:
    Worker(JournalStore& store, Options options)
        : store_(store), shared_(*store.shared_), options_(std::move(options)) {}

  protected:
    void run() override {
        // A lower scheduling priority (nice) for this thread alone: when the processors are
        // busy, the GUI thread's display timing and input come first; Qt's thread priorities
        // do nothing for ordinary Linux threads.
        (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWriterNice);
        JournalBackend* backend = store_.backend();
        std::unique_ptr<JournalFile> file;
        if (backend != nullptr) {
            file = backend->writer(store_.path_, options_.busyTimeout);
            openJournal(*file);
        } else {
            unavailable();
        }
        for (;;) {
            Task task;
            bool late = false;
            {
                std::unique_lock lock(shared_.mutex);
                // Stopping does not end the loop while tasks remain: every queued task is still
                // popped, and the loop breaks only on an empty queue.
                shared_.wake.wait(lock,
                                  [this] { return !shared_.tasks.empty() || shared_.stopping; });
                if (shared_.tasks.empty()) {
                    break;
                }
                task = std::move(shared_.tasks.front());
                shared_.tasks.pop_front();
                shared_.working = true;
                // The program is ending and the file has been held by another for too long:
                // what is left is given up rather than keeping the program from ending.
                late = shared_.stopping && Clock::now() >= shared_.stopDeadline;
            }
            // A late task is not run at all: answers are counted as dropped, while a clear or a
            // preference change is lost without a count.
            if (late) {
                if (std::holds_alternative<JudgedAnswer>(task.what)) {
                    countDropped();
                }
            } else if (file) {
                std::visit([&](auto& what) { handle(*file, what); }, task.what);
            } else if (std::holds_alternative<JudgedAnswer>(task.what)) {
                countDropped();
            }
            {
                std::lock_guard lock(shared_.mutex);
                shared_.working = false;
                if (shared_.tasks.empty()) {
                    shared_.idle.notify_all();
                }
            }
        }
        // Wakes any waitUntilIdle callers once more as the thread leaves its loop.
        std::lock_guard lock(shared_.mutex);
        shared_.idle.notify_all();
    }

  private:
    void unavailable() {
        store_.accepting_ = false;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.status.state = JournalState::Off;
            shared_.status.fault = JournalFault::Unavailable;
            shared_.status.detail = store_.backendError_;
            // Opening counts as over although nothing opened, so waitUntilIdle can still return
            // true.
            shared_.opened = true;
            if (shared_.tasks.empty()) {
                shared_.idle.notify_all();
            }
        }
        Q_EMIT store_.statusChanged();
    }

    void openJournal(JournalFile& writer) {
        const JournalFile::OpenResult opened = writer.open();
        // Only a writable journal's stored preference is read, and a journal with no stored choice
        // means recording is on.
        writable_ = opened.state == JournalState::Writable;
        if (writable_) {
            wanted_ = writer.recordingPreference().value_or(true);
            store_.wanted_ = wanted_;
        }
        {
            std::lock_guard lock(shared_.mutex);
            JournalStatus& status = shared_.status;
            status.state = opened.state;
            status.fault = opened.fault;
            status.detail = opened.detail;
            status.movedAsideTo = opened.movedAsideTo;
            status.fileVersion = opened.fileVersion;
        }
        // From here, when the journal is not writable, record() counts answers as dropped on the
        // GUI thread instead of queuing them.
        store_.accepting_ = writable_;
        // With recording off, no run row is added; a later preference change to on adds it in
        // handle().
        if (writable_ && wanted_) {
            startRun(writer);
        }
        {
            std::lock_guard lock(shared_.mutex);
            shared_.opened = true;  // the run's row is part of opening
            if (shared_.tasks.empty()) {
                shared_.idle.notify_all();
            }
        }
        Q_EMIT store_.statusChanged();
    }

    // Runs a write again while another program holds the file; gives up only when the store is
    // being destroyed and the drain limit has passed.
    JournalFile::WriteResult retryWhileBusy(
        const std::function<JournalFile::WriteResult()>& write) {
        // Example: with busyTimeout at 5000 ms, each round waits up to 5 s inside write() plus 50
        // ms here; once the destructor's 3 s deadline has passed, the next busy result is returned
        // as it is.
        for (;;) {
            JournalFile::WriteResult result = write();
            if (!result.busy) {
                return result;
            }
            {
                std::lock_guard lock(shared_.mutex);
                if (shared_.stopping && Clock::now() >= shared_.stopDeadline) {
                    return result;
                }
            }
            std::this_thread::sleep_for(kBusyPause);
        }
    }

    void startRun(JournalFile& writer) {
        const RunInfo run{options_.runStartedAt, options_.programVersion};
        const auto result = retryWhileBusy([&] { return writer.startRun(run); });
        if (!result.ok) {
            stop(result);
        }
    }

    // A fault ends recording for the rest of the run.
    void stop(const JournalFile::WriteResult& result) {
        if (result.busy) {
            return;  // only when the store is going away
        }
        // writable_ false makes queued answers count as dropped, and accepting_ false stops
        // record() from queuing more.
        writable_ = false;
        store_.accepting_ = false;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.status.state = JournalState::Off;
            shared_.status.fault = result.fault;
            shared_.status.detail = result.detail;
        }
        Q_EMIT store_.statusChanged();
    }

    void countDropped() {
        {
            std::lock_guard lock(shared_.mutex);
            ++shared_.status.dropped;
        }
        Q_EMIT store_.statusChanged();
    }

    void handle(JournalFile& writer, const JudgedAnswer& answer) {
        if (!wanted_) {
            return;  // judged before the journal said recording was off
        }
        if (!writable_) {
            countDropped();
            return;
        }
        // A run row can still be missing here, for instance when an earlier startRun came back
        // busy during shutdown; answers need one to refer to.
        if (!writer.hasRun()) {
            startRun(writer);
            if (!writable_) {
                countDropped();
                return;
            }
        }
        const auto result = retryWhileBusy([&] { return writer.append(answer); });
        if (!result.ok) {
            stop(result);
            countDropped();
            return;
        }
        {
            std::lock_guard lock(shared_.mutex);
            ++shared_.status.written;
        }
        // afterCommit runs on this thread before answerWritten is emitted, and only for answers
        // that committed.
        if (options_.afterCommit) {
            options_.afterCommit(result.rowId, answer);
        }
        Q_EMIT store_.answerWritten();
    }

    // A clear on a journal that is not writable does nothing and emits no cleared().
    void handle(JournalFile& writer, const ClearTask&) {
        if (!writable_) {
            return;
        }
        const auto result = retryWhileBusy([&] { return writer.clear(); });
        if (!result.ok) {
            stop(result);
            return;
        }
        Q_EMIT store_.cleared();
    }

    void handle(JournalFile& writer, const PreferenceTask& preference) {
        wanted_ = preference.on;
        store_.wanted_ = preference.on;  // the user's last word wins over what open() read
        // The choice still takes effect in memory for this run even when it cannot be stored.
        if (!writable_) {
            return;
        }
        const auto result =
            retryWhileBusy([&] { return writer.setRecordingPreference(preference.on); });
        if (!result.ok) {
            stop(result);
            return;
        }
        // Turning recording on after an open with it off is where the run's row gets added.
        if (wanted_ && !writer.hasRun()) {
            startRun(writer);
        }
    }

    JournalStore& store_;
    Shared& shared_;
    Options options_;
    bool writable_ = false;
    bool wanted_ = true;
};

// An empty path picks the default; backend_ may stay null until backend() loads the module.
JournalStore::JournalStore(Options options, QObject* parent)
    : QObject(parent),
      path_(options.path.isEmpty() ? defaultJournalPath() : options.path),
      backend_(options.backend),
      shared_(std::make_unique<Shared>()) {
    // The worker is only constructed here, so no thread exists until open().
    worker_ = std::make_unique<Worker>(*this, std::move(options));
    worker_->setObjectName(QStringLiteral("journal writer"));
}

JournalStore::~JournalStore() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->stopDeadline = Clock::now() + kDrainLimit;
        shared_->wake.notify_all();
    }
    // A worker that was never started is not waited for, and whatever record() queued is then
    // never written.
    if (worker_->isRunning() || worker_->isFinished()) {
        worker_->wait();
    }
}

void JournalStore::open() {
    // isFinished keeps a later open() from starting a worker that has already ended.
    if (!worker_->isRunning() && !worker_->isFinished()) {
        worker_->start();
    }
}

void JournalStore::enqueue(Task task) {
    std::lock_guard lock(shared_->mutex);
    shared_->tasks.push_back(std::move(task));
    shared_->wake.notify_one();
}

void JournalStore::record(const JudgedAnswer& answer) {
    // When recording is off by the user's choice, the answer is ignored without being counted as
    // dropped.
    if (!wanted_.load(std::memory_order_relaxed)) {
        return;
    }
    // After a fault or on a read-only journal, the answer is counted as dropped right here,
    // without waking the worker.
    if (!accepting_.load(std::memory_order_relaxed)) {
        {
            std::lock_guard lock(shared_->mutex);
            ++shared_->status.dropped;
        }
        Q_EMIT statusChanged();
        return;
    }
    enqueue(Task{answer});
}

void JournalStore::setRecording(bool on) {
    // exchange makes a repeat of the current choice a no-op; the worker applies each change in
    // queue order, after the answers queued before it.
    if (wanted_.exchange(on) != on) {
        enqueue(Task{PreferenceTask{on}});
        Q_EMIT statusChanged();
    }
}

void JournalStore::clear() { enqueue(Task{ClearTask{}}); }

JournalBackend* JournalStore::backend() {
    // Both the GUI thread and the worker may call this; call_once runs the load once, and the
    // other caller waits and then sees backend_ and backendError_ as set.
    std::call_once(backendLoaded_, [this] {
        if (backend_ == nullptr) {
            const LoadedBackend loaded = loadJournalBackend(defaultModulePath(kSqliteModule));
            backend_ = loaded.backend;
            backendError_ = loaded.error;
        }
    });
    return backend_;
}

JournalStatus JournalStore::status() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

bool JournalStore::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(shared_->mutex);
    // Example: the queue is empty but an answer is mid-write, so working is true and this keeps
    // waiting until that write ends and idle is notified.
    return shared_->idle.wait_for(lock, limit, [this] {
        return shared_->opened && shared_->tasks.empty() && !shared_->working;
    });
}

}  // namespace rp::journal
