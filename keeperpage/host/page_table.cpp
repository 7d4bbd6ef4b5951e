#include "keeperpage/host/page_table.h"

#include <sodium.h>

#include <array>

namespace keeper {

PageTable::PageTable(ComPtr<com::IClassFactory> factory, const AmbientSettings& settings,
                     Limits limits, Clock clock, TokenSource tokens)
    : factory_(std::move(factory)),
      settings_(settings),
      limits_(limits),
      clock_(std::move(clock)),
      tokens_(std::move(tokens)) {}

PageTable::~PageTable() { clear(); }

PageTable::Opened PageTable::open() {
    void* object = nullptr;
    const com::Result result = factory_->createInstance(nullptr, com::kIidDocument, &object);
    if (!com::succeeded(result) || object == nullptr) {
        return {nullptr, com::succeeded(result) ? com::kFail : result};
    }
    auto document = ComPtr<com::IDocument>::adopt(static_cast<com::IDocument*>(object));
    Order dropped;  // destroyed after the lock is released
    std::shared_ptr<Page> page;
    {
        const std::lock_guard lock(mutex_);
        const auto now = clock_();
        takeExpired(now, dropped);
        while (order_.size() >= limits_.maxPages && !order_.empty()) {
            byToken_.erase(order_.front().page->token());
            dropped.splice(dropped.end(), order_, order_.begin());
        }
        std::string token = tokens_();
        while (byToken_.contains(token)) {
            token = tokens_();
        }
        page = std::make_shared<Page>(token, settings_, std::move(document));
        order_.push_back({page, now});
        byToken_.emplace(std::move(token), std::prev(order_.end()));
    }
    return {std::move(page), com::kOk};
}

std::shared_ptr<Page> PageTable::find(const std::string& token) {
    Order dropped;
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    takeExpired(now, dropped);
    const auto found = byToken_.find(token);
    if (found == byToken_.end()) {
        return nullptr;
    }
    found->second->lastUse = now;
    order_.splice(order_.end(), order_, found->second);
    return found->second->page;
}

std::size_t PageTable::size() {
    const std::lock_guard lock(mutex_);
    return order_.size();
}

void PageTable::clear() {
    Order dropped;
    const std::lock_guard lock(mutex_);
    byToken_.clear();
    dropped.swap(order_);
}

void PageTable::takeExpired(std::chrono::steady_clock::time_point now, Order& out) {
    while (!order_.empty() && now - order_.front().lastUse >= limits_.idle) {
        byToken_.erase(order_.front().page->token());
        out.splice(out.end(), order_, order_.begin());
    }
}

std::string randomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::array<char, 65> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    return hex.data();
}

}  // namespace keeper
