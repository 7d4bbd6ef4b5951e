#pragma once
// A component library loaded with dlopen and reached only through its four entry points.
#include <filesystem>
#include <memory>
#include <string>

#include "keeperpage/component.h"
#include "keeperpage/host/com_ptr.h"

namespace keeper {

class ComponentLibrary {
  public:
    struct Loaded {
        std::unique_ptr<ComponentLibrary> library;  // nullptr when loading failed
        std::string error;
    };
    // Loads the library and resolves its entry points.
    [[nodiscard]] static Loaded load(const std::filesystem::path& file);

    // Unloads the library when it says it can be; otherwise it stays loaded, since objects of it
    // may still be alive.
    ~ComponentLibrary();
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    [[nodiscard]] com::Result registerServer() const { return register_(); }
    [[nodiscard]] com::Result unregisterServer() const { return unregister_(); }
    [[nodiscard]] bool canUnloadNow() const { return canUnloadNow_() == com::kOk; }
    // The class factory of clsid, or an empty pointer with the reason in *result.
    [[nodiscard]] ComPtr<com::IClassFactory> classFactory(const com::Guid& clsid,
                                                          com::Result* result) const;

  private:
    explicit ComponentLibrary(void* handle) : handle_(handle) {}

    void* handle_;
    com::RegisterServerFunction register_ = nullptr;
    com::UnregisterServerFunction unregister_ = nullptr;
    com::GetClassObjectFunction getClassObject_ = nullptr;
    com::CanUnloadNowFunction canUnloadNow_ = nullptr;
};

}  // namespace keeper
