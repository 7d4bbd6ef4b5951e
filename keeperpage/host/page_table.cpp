#include "keeperpage/host/page_table.h"

namespace keeper {
namespace {

// Tokens of pushed-out pages remembered at most, as a multiple of the page bound; beyond it the
// oldest is forgotten (its page then counts from zero again, as after a reload).
constexpr std::size_t kRetiredPerPage = 4;

ComPtr<com::IDocument> newDocument(com::IClassFactory& factory, com::Result& result) {
    void* object = nullptr;
    result = factory.createInstance(nullptr, com::kIidDocument, &object);
    if (!com::succeeded(result) || object == nullptr) {
        result = com::succeeded(result) ? com::kFail : result;
        return {};
    }
    return ComPtr<com::IDocument>::adopt(static_cast<com::IDocument*>(object));
}

}  // namespace

PageTable::PageTable(ComPtr<com::IClassFactory> factory, const AmbientSettings& settings,
                     Limits limits, Clock clock)
    : factory_(std::move(factory)),
      settings_(settings),
      limits_(limits),
      clock_(std::move(clock)) {}

PageTable::~PageTable() { clear(); }

PageTable::Shown PageTable::show() {
    com::Result result = com::kOk;
    auto document = newDocument(*factory_.get(), result);
    if (!document) {
        return {result, {}};
    }
    Page page(std::string(), settings_, std::move(document));
    auto shown = page.activate();
    return {shown.result, std::move(shown.actions)};
}

PageTable::State PageTable::state(const std::string& token) {
    Order dropped;
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    takeExpired(now, dropped);
    forgetRetired(now);
    if (byToken_.contains(token)) {
        return State::Live;
    }
    return retired_.contains(token) ? State::Gone : State::New;
}

PageTable::Attached PageTable::attach(const std::string& token, TimePoint tokenExpires) {
    Order dropped;  // destroyed after the lock is released
    {
        const std::lock_guard lock(mutex_);
        const auto now = clock_();
        takeExpired(now, dropped);
        forgetRetired(now);
        if (const auto found = byToken_.find(token); found != byToken_.end()) {
            found->second->lastUse = now;
            order_.splice(order_.end(), order_, found->second);
            return {found->second->page, State::Live};
        }
        if (retired_.contains(token)) {
            return {nullptr, State::Gone};
        }
    }
    // The document is made outside the lock; a second check on the same new token meanwhile
    // finds the page made first below.
    com::Result result = com::kOk;
    auto document = newDocument(*factory_.get(), result);
    if (!document) {
        return {nullptr, State::New};
    }
    auto page = std::make_shared<Page>(token, settings_, std::move(document));
    (void)page->activate();  // the browser showed what activation does when the page loaded
    const std::lock_guard lock(mutex_);
    const auto now = clock_();
    if (const auto found = byToken_.find(token); found != byToken_.end()) {
        dropped.push_back(Entry{std::move(page), now, tokenExpires});
        found->second->lastUse = now;
        order_.splice(order_.end(), order_, found->second);
        return {found->second->page, State::Live};
    }
    if (retired_.contains(token)) {
        dropped.push_back(Entry{std::move(page), now, tokenExpires});
        return {nullptr, State::Gone};
    }
    while (order_.size() >= limits_.maxPages && !order_.empty()) {
        retire(order_.front(), now);
        byToken_.erase(order_.front().page->token());
        dropped.splice(dropped.end(), order_, order_.begin());
    }
    order_.push_back(Entry{page, now, tokenExpires});
    byToken_.emplace(token, std::prev(order_.end()));
    return {std::move(page), State::New};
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
    retired_.clear();
    retiredOrder_.clear();
}

void PageTable::takeExpired(TimePoint now, Order& out) {
    while (!order_.empty() && now - order_.front().lastUse >= limits_.idle) {
        byToken_.erase(order_.front().page->token());
        out.splice(out.end(), order_, order_.begin());
    }
}

void PageTable::retire(const Entry& entry, TimePoint now) {
    if (entry.tokenExpires <= now) {
        return;  // the token no longer checks anyway
    }
    if (retiredOrder_.size() >= limits_.maxPages * kRetiredPerPage) {
        retired_.erase(retiredOrder_.front().second);
        retiredOrder_.pop_front();
    }
    retiredOrder_.emplace_back(entry.tokenExpires, entry.page->token());
    retired_.insert(entry.page->token());
}

void PageTable::forgetRetired(TimePoint now) {
    // Tokens all live equally long, so those pushed out first mostly expire first; one that
    // expires later only delays forgetting the ones behind it.
    while (!retiredOrder_.empty() && retiredOrder_.front().first <= now) {
        retired_.erase(retiredOrder_.front().second);
        retiredOrder_.pop_front();
    }
}

}  // namespace keeper
