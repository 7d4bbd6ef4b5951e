#pragma once
// The live pages, each found by its token. A page unused for longer than the idle limit expires,
// and when the table is full the page unused for longest makes room for a new one.
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "keeperpage/host/page.h"

namespace keeper {

class PageTable {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using TokenSource = std::function<std::string()>;
    struct Limits {
        std::chrono::seconds idle;
        std::size_t maxPages;  // at least 1
    };
    struct Opened {
        std::shared_ptr<Page> page;  // nullptr when the document could not be created
        com::Result result;
    };

    // Requires: settings outlives the table.
    PageTable(ComPtr<com::IClassFactory> factory, const AmbientSettings& settings, Limits limits,
              Clock clock, TokenSource tokens);
    ~PageTable();
    PageTable(const PageTable&) = delete;
    PageTable& operator=(const PageTable&) = delete;

    // Creates the document of a new page load under a fresh token.
    [[nodiscard]] Opened open();
    // The live page of the token (its idle time starts again), or nullptr.
    [[nodiscard]] std::shared_ptr<Page> find(const std::string& token);
    [[nodiscard]] std::size_t size();
    // Drops every page (at shutdown).
    void clear();

  private:
    struct Entry {
        std::shared_ptr<Page> page;
        std::chrono::steady_clock::time_point lastUse;
    };
    using Order = std::list<Entry>;  // least recently used first

    // Moves expired entries out; the caller destroys them after unlocking.
    void takeExpired(std::chrono::steady_clock::time_point now, Order& out);

    ComPtr<com::IClassFactory> factory_;
    const AmbientSettings& settings_;
    const Limits limits_;
    const Clock clock_;
    const TokenSource tokens_;
    std::mutex mutex_;
    Order order_;
    std::unordered_map<std::string, Order::iterator> byToken_;
};

// 32 bytes from the operating system's CSPRNG, as 64 lower-case hex digits.
[[nodiscard]] std::string randomToken();

}  // namespace keeper
