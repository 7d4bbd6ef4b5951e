#pragma once
// The pages that have had a password check, each found by its page token. A page load alone
// keeps nothing here (its token carries it, see page_tokens.h): the first check on a token makes
// its page, with a fresh document. A page unused for longer than the idle limit expires, and when
// the table is full the page unused for longest makes room. A token whose page was pushed out
// while the token was still valid stays refused until the token expires, so pushing a page out
// never hands its count of wrong passwords a fresh start.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "keeperpage/host/page.h"

namespace keeper {

class PageTable {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Limits {
        std::chrono::seconds idle;
        std::size_t maxPages;  // at least 1
    };
    struct Shown {
        com::Result result;  // fails when no document could be made
        std::vector<PageAction> actions;
    };
    enum class State { Live, New, Gone };
    struct Attached {
        // nullptr when Gone, or (State::New) when the document could not be made
        std::shared_ptr<Page> page;
        State state = State::Gone;
    };

    // Requires: settings outlives the table.
    PageTable(ComPtr<com::IClassFactory> factory, const AmbientSettings& settings, Limits limits,
              Clock clock);
    ~PageTable();
    PageTable(const PageTable&) = delete;
    PageTable& operator=(const PageTable&) = delete;

    // What a page load shows: what a fresh document does when it becomes active. Nothing is kept.
    [[nodiscard]] Shown show();
    // Whether a valid token has a live page, may get one, or had one that is gone.
    [[nodiscard]] State state(const std::string& token);
    // The live page of a valid token (its idle time starts again), made and activated when the
    // token has none yet. `tokenExpires` is when the token stops being valid.
    [[nodiscard]] Attached attach(const std::string& token, TimePoint tokenExpires);
    [[nodiscard]] std::size_t size();
    // Drops every page and what is remembered of pushed-out ones.
    void clear();

  private:
    struct Entry {
        std::shared_ptr<Page> page;
        TimePoint lastUse;
        TimePoint tokenExpires;
    };
    using Order = std::list<Entry>;  // least recently used first

    // Moves expired entries out; the caller destroys them after unlocking.
    void takeExpired(TimePoint now, Order& out);
    void forgetRetired(TimePoint now);
    void retire(const Entry& entry, TimePoint now);

    ComPtr<com::IClassFactory> factory_;
    const AmbientSettings& settings_;
    const Limits limits_;
    const Clock clock_;
    std::mutex mutex_;
    Order order_;
    std::unordered_map<std::string, Order::iterator> byToken_;
    std::deque<std::pair<TimePoint, std::string>> retiredOrder_;  // pushed out, oldest first
    std::unordered_set<std::string> retired_;
};

}  // namespace keeper
