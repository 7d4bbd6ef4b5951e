#pragma once
// The class object of UserDocument1. Every factory handed out counts as a live object of the
// library, so the library is not unloaded while a host still holds one.
#include <atomic>
#include <cstdint>

#include "keeperpage/component.h"

namespace keeper {

class UserDocument1Factory final : public com::IClassFactory {
  public:
    // Creates a factory and returns its interface iid in *object.
    [[nodiscard]] static com::Result create(const com::Guid& iid, void** object);

    com::Result queryInterface(const com::Guid& iid, void** object) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;
    com::Result createInstance(com::IUnknown* outer, const com::Guid& iid, void** object) override;
    com::Result lockServer(bool lock) override;

  private:
    UserDocument1Factory();
    ~UserDocument1Factory();
    UserDocument1Factory(const UserDocument1Factory&) = delete;
    UserDocument1Factory& operator=(const UserDocument1Factory&) = delete;

    std::atomic<std::uint32_t> references_{1};
};

}  // namespace keeper
