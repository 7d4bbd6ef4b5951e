/*
 * Records what a document asks its site to do and hands those actions back after each page event.
 * Page runs activate and check one at a time under events_, so the actions returned after an event
 * are only that event's.
 */
#include "keeperpage/host/page.h"

#include <cstring>

namespace keeper {

void PageSite::messageBox(const char* text) {
    actions_.push_back({PageAction::Kind::Message, text});
}

void PageSite::openWithShell(const char* address) {
    actions_.push_back({PageAction::Kind::Open, address});
}

void PageSite::showControl(const char* control, bool visible) {
    actions_.push_back({visible ? PageAction::Kind::Show : PageAction::Kind::Hide, control});
}

void PageSite::focusControl(const char* control) {
    actions_.push_back({PageAction::Kind::Focus, control});
}

// The returned pointers point into the host's settings strings; a null or unknown name gives
// nullptr.
const char* PageSite::ambientProperty(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    if (std::strcmp(name, com::kAmbientPasswordHash) == 0) {
        return settings_.passwordHash.c_str();
    }
    if (std::strcmp(name, com::kAmbientSupportHost) == 0) {
        return settings_.supportHost.c_str();
    }
    return nullptr;
}

std::vector<PageAction> PageSite::takeActions() { return std::exchange(actions_, {}); }

Page::Page(std::string token, const AmbientSettings& settings, ComPtr<com::IDocument> document)
    : token_(std::move(token)), site_(settings), document_(std::move(document)) {
    document_->setSite(&site_);
}

// The site is cleared before the document is released, so the document cannot call into site_
// while the page is being destroyed.
Page::~Page() {
    document_->setSite(nullptr);
    document_.reset();
}

Page::Outcome Page::activate() {
    const std::lock_guard lock(events_);
    const com::Result result = document_->activate();
    return {result, site_.takeActions()};
}

Page::Outcome Page::check(std::string_view typed) {
    const std::lock_guard lock(events_);
    // Command1 is clicked only if the text was set; on failure the actions recorded so far are
    // still returned.
    com::Result result =
        document_->setControlText(com::controls::kText1, typed.data(), typed.size());
    if (result == com::kOk) {
        result = document_->click(com::controls::kCommand1);
    }
    return {result, site_.takeActions()};
}

}  // namespace keeper
