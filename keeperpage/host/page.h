#pragma once
// One page load: a UserDocument1 instance, the site through which it acts on the page, and the
// lock that lets the page's events run one after another as they would in a browser.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "keeperpage/component.h"
#include "keeperpage/host/com_ptr.h"

namespace keeper {

// What the document asked its site to do, in order; the page's script replays it.
struct PageAction {
    enum class Kind { Message, Open, Show, Hide, Focus };
    Kind kind;
    std::string value;  // the message text, the address or the control name
    friend bool operator==(const PageAction&, const PageAction&) = default;
};

// The host's settings a document reads as ambient properties. Owned by the host; outlives pages.
struct AmbientSettings {
    std::string passwordHash;
    std::string supportHost;
};

class PageSite final : public com::IDocumentSite {
  public:
    explicit PageSite(const AmbientSettings& settings) : settings_(settings) {}
    void messageBox(const char* text) override;
    void openWithShell(const char* address) override;
    void showControl(const char* control, bool visible) override;
    void focusControl(const char* control) override;
    [[nodiscard]] const char* ambientProperty(const char* name) override;
    // Returns the actions recorded since the last call.
    [[nodiscard]] std::vector<PageAction> takeActions();

  private:
    const AmbientSettings& settings_;
    std::vector<PageAction> actions_;
};

class Page {
  public:
    struct Outcome {
        com::Result result;
        std::vector<PageAction> actions;
    };

    Page(std::string token, const AmbientSettings& settings, ComPtr<com::IDocument> document);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    [[nodiscard]] const std::string& token() const { return token_; }
    // The page has been shown: the document becomes active.
    [[nodiscard]] Outcome activate();
    // The user typed `typed` into Text1 and pressed Command1.
    [[nodiscard]] Outcome check(std::string_view typed);

  private:
    const std::string token_;
    std::mutex events_;
    PageSite site_;
    ComPtr<com::IDocument> document_;  // after site_, so it goes first
};

}  // namespace keeper
