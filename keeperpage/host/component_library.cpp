/*
 * Loads a shared object with dlopen, looks up the four component entry points by name and refuses
 * the library if any of them is absent. Each call on the resulting object goes straight through
 * the matching function pointer. The destructor closes the handle only when DllCanUnloadNow
 * answers kOk, so objects the library handed out keep working otherwise. classFactory requests the
 * class factory interface and wraps the returned pointer without adding a reference.
 */
#include "keeperpage/host/component_library.h"

#include <dlfcn.h>

namespace keeper {
namespace {

template <class F>
F entryPoint(void* handle, const char* name) {
    // dlsym hands out functions as object pointers; POSIX guarantees the round trip.
    return reinterpret_cast<F>(::dlsym(handle, name));
}

}  // namespace

ComponentLibrary::Loaded ComponentLibrary::load(const std::filesystem::path& file) {
    // RTLD_NOW resolves every symbol now, so a missing dependency fails here rather than at a
    // later call; RTLD_LOCAL keeps its symbols out of lookups for libraries loaded later.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        return {nullptr, why != nullptr ? why : "cannot load " + file.string()};
    }
    std::unique_ptr<ComponentLibrary> library(new ComponentLibrary(handle));
    library->register_ = entryPoint<com::RegisterServerFunction>(handle, "DllRegisterServer");
    library->unregister_ = entryPoint<com::UnregisterServerFunction>(handle, "DllUnregisterServer");
    library->getClassObject_ = entryPoint<com::GetClassObjectFunction>(handle, "DllGetClassObject");
    library->canUnloadNow_ = entryPoint<com::CanUnloadNowFunction>(handle, "DllCanUnloadNow");
    if (library->register_ == nullptr || library->unregister_ == nullptr ||
        library->getClassObject_ == nullptr || library->canUnloadNow_ == nullptr) {
        // Returning drops the library; its destructor closes the handle at once if DllCanUnloadNow
        // was not found, otherwise only when it answers kOk.
        return {nullptr, file.string() + " is not a component library (an entry point is missing)"};
    }
    return {std::move(library), {}};
}

ComponentLibrary::~ComponentLibrary() {
    if (canUnloadNow_ == nullptr || canUnloadNow_() == com::kOk) {
        ::dlclose(handle_);
    }
}

ComPtr<com::IClassFactory> ComponentLibrary::classFactory(const com::Guid& clsid,
                                                          com::Result* result) const {
    void* object = nullptr;
    const com::Result r = getClassObject_(&clsid, &com::kIidClassFactory, &object);
    if (result != nullptr) {
        *result = r;
    }
    if (!com::succeeded(r) || object == nullptr) {
        return {};
    }
    // adopt takes over the reference DllGetClassObject handed out, so none is added here.
    return ComPtr<com::IClassFactory>::adopt(static_cast<com::IClassFactory*>(object));
}

}  // namespace keeper
