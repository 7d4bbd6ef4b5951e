// The four exported entry points of the component library.
#include <dlfcn.h>
#include <sodium.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "keeperpage/component.h"
#include "keeperpage/lib/class_factory.h"
#include "keeperpage/lib/module_counts.h"
#include "keeperpage/store/registration_store.h"

// Exports the functions even when the library is built with hidden default visibility.
#define KEEPERPAGE_EXPORT __attribute__((visibility("default")))

namespace {

using namespace keeper;

std::filesystem::path registrationStore() {
    // An empty variable counts as unset and falls back to the built-in default.
    const char* configured = std::getenv(com::kRegistryEnvironmentVariable);
    if (configured != nullptr && *configured != '\0') {
        return configured;
    }
    return KEEPERPAGE_DEFAULT_REGISTRY;
}

// The absolute path this library was loaded from.
std::string ownPath() {
    Dl_info info{};
    // dladdr on a function of this library finds the file it was loaded from, and realpath makes
    // that absolute. Either failure gives an empty string.
    if (::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    char resolved[PATH_MAX];
    if (::realpath(info.dli_fname, resolved) == nullptr) {
        return {};
    }
    return resolved;
}

}  // namespace

extern "C" {

KEEPERPAGE_EXPORT com::Result DllRegisterServer(void) {
    const std::string library = ownPath();
    // If the library cannot locate itself, nothing is written to the store.
    if (library.empty()) {
        return com::kSelfRegClass;
    }
    const Registration entry{guidText(com::kClsidUserDocument1), com::kProgId,
                             com::kTypeLibraryName, com::kDefaultInterfaceName, library};
    // Any store failure, including an invalid field, maps to kSelfRegClass.
    return registerClass(registrationStore(), entry) == StoreResult::Ok ? com::kOk
                                                                        : com::kSelfRegClass;
}

KEEPERPAGE_EXPORT com::Result DllUnregisterServer(void) {
    // unregisterClass also reports Ok for a missing store or an absent class, so unregistering
    // twice succeeds.
    return unregisterClass(registrationStore(), guidText(com::kClsidUserDocument1)) ==
                   StoreResult::Ok
               ? com::kOk
               : com::kSelfRegClass;
}

KEEPERPAGE_EXPORT com::Result DllGetClassObject(const com::Guid* clsid, const com::Guid* iid,
                                                void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    *object = nullptr;
    // *object was already cleared, so every failure below leaves the caller's pointer null.
    if (clsid == nullptr || iid == nullptr) {
        return com::kInvalidArgument;
    }
    if (!(*clsid == com::kClsidUserDocument1)) {
        return com::kClassNotAvailable;
    }
    // The documents hash with libsodium; it must be set up before the first instance exists.
    if (sodium_init() < 0) {
        return com::kFail;
    }
    return UserDocument1Factory::create(*iid, object);
}

KEEPERPAGE_EXPORT com::Result DllCanUnloadNow(void) {
    // kOk only while no object is live and no server lock is held.
    return moduleCounts().idle() ? com::kOk : com::kFalse;
}

}  // extern "C"
