#pragma once
// UserDocument1, the administrator's password gate. Each instance is one page shown in a browser
// and keeps its own count of wrong passwords for as long as the page is shown.
#include <atomic>
#include <cstdint>
#include <string>

#include "keeperpage/component.h"

namespace keeper {

class UserDocument1 final : public com::IDocument, public com::UserDocument1Interface {
  public:
    // Creates an instance and returns its interface iid in *object.
    [[nodiscard]] static com::Result create(const com::Guid& iid, void** object);

    com::Result queryInterface(const com::Guid& iid, void** object) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;

    com::Result setSite(com::IDocumentSite* site) override;
    com::Result activate() override;
    com::Result setControlText(const char* control, const char* text, std::size_t length) override;
    com::Result click(const char* control) override;

  private:
    UserDocument1();
    ~UserDocument1();
    UserDocument1(const UserDocument1&) = delete;
    UserDocument1& operator=(const UserDocument1&) = delete;

    // The click handler of Command1.
    com::Result checkPassword();
    void forgetText1();

    std::atomic<std::uint32_t> references_{1};
    com::IDocumentSite* site_ = nullptr;
    std::string text1_;
    bool text1Visible_ = true;
    bool command1Visible_ = true;
    int failedAttempts_ = 0;
};

}  // namespace keeper
