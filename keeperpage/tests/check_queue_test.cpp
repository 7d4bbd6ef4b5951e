// The queue of password checks: caps per address and overall, and addresses served in turn.
#include "keeperpage/host/check_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace keeper {
namespace {

// Given to every CheckQueue below as its clock, so these tests run in real time and wait on real
// threads.
std::chrono::steady_clock::time_point steadyNow() { return std::chrono::steady_clock::now(); }

// Holds the single worker on a first job until released, so the queue's order can be watched.
class CheckQueueTest : public ::testing::Test {
  protected:
    // The blocker job waits on the shared future until release(), so it holds the single worker;
    // the loop spins until waiting() is 0, which means the worker has taken the blocker off the
    // queue. From then on every submitted job stays queued, so the queue's order and caps can be
    // watched. The blocker goes under the address "blocker", which
    // CapsPerAddressAndOverallRefuseAtOnce counts on.
    void SetUp() override {
        ASSERT_EQ(queue.submit("blocker", [this](bool) { released.wait(); }),
                  CheckQueue::Refusal::None);
        while (queue.waiting() != 0) {
            std::this_thread::yield();  // the worker has taken the blocker
        }
    }
    void TearDown() override {
        // Releasing before stop() lets the blocker return; release() may already have run in the
        // test, which call_once allows.
        release();
        queue.stop();
    }
    void release() {
        // A second set_value on a std::promise throws std::future_error, and both tests and
        // TearDown call release().
        std::call_once(releasedOnce, [this] { gate.set_value(); });
    }
    CheckQueue::Refusal submit(const std::string& address, const std::string& name) {
        // Each job records its name in the order the worker runs it, with "cancelled " in front
        // when the queue passes true.
        return queue.submit(address, [this, name](bool cancelled) {
            const std::lock_guard guard(lock);
            ran.push_back(cancelled ? "cancelled " + name : name);
        });
    }

    std::promise<void> gate;
    // Declared after gate because members are initialised in declaration order and this reads
    // gate's future.
    std::shared_future<void> released = gate.get_future().share();
    std::once_flag releasedOnce;
    // One worker, at most 6 waiting in all and 3 per address.
    CheckQueue queue{{.workers = 1, .maxWaiting = 6, .perAddress = 3}, steadyNow};
    // Guards ran, which the worker thread writes while the test thread is running.
    std::mutex lock;
    std::vector<std::string> ran;
};

// Queued behind the blocker are a1, a2 and a3 from .1, b1 and b2 from .2, and c1 from .3. Taking
// one job per address in turn gives a1, b1, c1, then a2, b2, then a3.
TEST_F(CheckQueueTest, AddressesAreServedInTurn) {
    for (const char* name : {"a1", "a2", "a3"}) {
        ASSERT_EQ(submit("10.0.0.1", name), CheckQueue::Refusal::None);
    }
    ASSERT_EQ(submit("10.0.0.2", "b1"), CheckQueue::Refusal::None);
    ASSERT_EQ(submit("10.0.0.3", "c1"), CheckQueue::Refusal::None);
    ASSERT_EQ(submit("10.0.0.2", "b2"), CheckQueue::Refusal::None);
    release();
    // Polls for up to 1000 × 5 ms = 5 s until nothing waits; ran is compared only after stop().
    for (int i = 0; i < 1000 && queue.waiting() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    queue.stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "a3"}));
}

// Three from .1 fill that address (3), so a fourth is AddressFull. "blocker" already has its
// running job, so two more fill it and a third is refused. The queue then holds 3 + 2 waiting, and
// one from .2 makes 6 = maxWaiting, so .3 gets QueueFull although its own address is empty.
TEST_F(CheckQueueTest, CapsPerAddressAndOverallRefuseAtOnce) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(submit("10.0.0.1", "a"), CheckQueue::Refusal::None);
    }
    EXPECT_EQ(submit("10.0.0.1", "a"), CheckQueue::Refusal::AddressFull);
    ASSERT_EQ(submit("blocker", "x"), CheckQueue::Refusal::None);
    ASSERT_EQ(submit("blocker", "x"), CheckQueue::Refusal::None);
    EXPECT_EQ(submit("blocker", "x"), CheckQueue::Refusal::AddressFull)
        << "the running check counts against its address";
    ASSERT_EQ(submit("10.0.0.2", "b"), CheckQueue::Refusal::None);
    // Only queued jobs count here, 3 + 2 + 1; the running blocker is not among them.
    EXPECT_EQ(queue.waiting(), 6u);
    EXPECT_EQ(submit("10.0.0.3", "c"), CheckQueue::Refusal::QueueFull);
}

// An address that has had two checks of late waits its turn behind one that has had none.
TEST(CheckQueueOrderTest, NewcomersGoBeforeAddressesThatCheckedOfLate) {
    CheckQueue queue({.workers = 1, .maxWaiting = 8, .perAddress = 4}, steadyNow);
    std::promise<void> gate;
    std::shared_future<void> released = gate.get_future().share();
    std::mutex lock;
    std::vector<std::string> ran;
    // Only a2 waits on the gate; the name is captured by value because the returned lambda
    // outlives each call.
    const auto job = [&](const std::string& name) {
        return [&, name](bool) {
            if (name == "a2") {
                released.wait();
            }
            const std::lock_guard guard(lock);
            ran.push_back(name);
        };
    };
    // Returns once the worker has taken every queued job, not once that job has finished.
    const auto settle = [&] {
        while (queue.waiting() != 0) {
            std::this_thread::yield();
        }
    };
    ASSERT_EQ(queue.submit("10.0.0.1", job("a1")), CheckQueue::Refusal::None);
    settle();
    ASSERT_EQ(queue.submit("10.0.0.1", job("a2")), CheckQueue::Refusal::None);
    settle();  // a2 runs and holds the worker; 10.0.0.1 has had two checks now
    // a3, a4 and b1 queue while a2 holds the worker. b1's address has had no checks, so it runs
    // before a3 and a4 although it was submitted after them.
    ASSERT_EQ(queue.submit("10.0.0.1", job("a3")), CheckQueue::Refusal::None);
    ASSERT_EQ(queue.submit("10.0.0.1", job("a4")), CheckQueue::Refusal::None);
    ASSERT_EQ(queue.submit("10.0.0.2", job("b1")), CheckQueue::Refusal::None);
    gate.set_value();
    settle();
    queue.stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b1", "a3", "a4"}));
}

// Checks kept coming from one address never hold every worker: a check from another address
// starts while they wait.
TEST(CheckQueueOrderTest, AFloodFromOneAddressLeavesAWorkerForOthers) {
    // Two workers, so one worker can be spared for another address.
    CheckQueue queue({.workers = 2, .maxWaiting = 8, .perAddress = 4}, steadyNow);
    std::atomic<int> warmed{0};
    for (int i = 0; i < 3; ++i) {  // the address has had three checks of late
        ASSERT_EQ(queue.submit("10.0.0.1", [&](bool) { ++warmed; }), CheckQueue::Refusal::None);
        // Waits for each warm-up job to run before submitting the next, so the three run one after
        // another.
        while (warmed.load() <= i) {
            std::this_thread::yield();
        }
    }
    std::promise<void> gate;
    std::shared_future<void> released = gate.get_future().share();
    std::mutex lock;
    std::set<std::string> started;
    for (const char* name : {"a1", "a2", "a3", "a4"}) {
        ASSERT_EQ(queue.submit("10.0.0.1",
                               [&, name = std::string(name)](bool cancelled) {
                                   {
                                       const std::lock_guard guard(lock);
                                       started.insert(name);
                                   }
                                   // A cancelled job skips the gate, so stop() can answer the
                                   // queued ones without blocking on it.
                                   if (!cancelled) {
                                       released.wait();
                                   }
                               }),
                  CheckQueue::Refusal::None);
    }
    const auto hasStarted = [&](const std::string& name) {
        const std::lock_guard guard(lock);
        return started.contains(name);
    };
    // a1 now holds one of the two workers.
    while (!hasStarted("a1")) {
        std::this_thread::yield();
    }
    // The other worker must run .2's job within 5 s while the gate is still shut.
    std::promise<void> otherRan;
    ASSERT_EQ(queue.submit("10.0.0.2", [&](bool) { otherRan.set_value(); }),
              CheckQueue::Refusal::None);
    EXPECT_EQ(otherRan.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "the other address's check ran while the busy address's checks were held";
    EXPECT_FALSE(hasStarted("a2")) << "only one worker serves the address that checks a lot";
    // Opening the gate lets a1 return before stop().
    gate.set_value();
    queue.stop();
}

TEST(CheckQueueStopTest, StoppingAnswersWhatStillWaits) {
    // With no worker nothing runs before stop(), so every job can only be answered by stop(), with
    // cancelled = true.
    CheckQueue queue({.workers = 0, .maxWaiting = 8, .perAddress = 2}, steadyNow);
    std::vector<std::string> ran;
    for (const char* address : {"10.0.0.1", "10.0.0.2"}) {
        ASSERT_EQ(queue.submit(address,
                               [&ran, address](bool cancelled) {
                                   ran.push_back((cancelled ? "cancelled " : "ran ") +
                                                 std::string(address));
                               }),
                  CheckQueue::Refusal::None);
    }
    queue.stop();
    // Sorted because the order in which stop() answers the two addresses is not asserted.
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<std::string>{"cancelled 10.0.0.1", "cancelled 10.0.0.2"}));
    // Once stopped, the queue refuses new work with Stopped instead of queueing it.
    EXPECT_EQ(queue.submit("10.0.0.1", [](bool) {}), CheckQueue::Refusal::Stopped);
}

}  // namespace
}  // namespace keeper
