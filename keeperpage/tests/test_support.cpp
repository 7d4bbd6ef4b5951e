#include "keeperpage/tests/test_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdlib>
#include <stdexcept>

namespace keeper::testing {

LoadedLibrary::LoadedLibrary() : handle_(::dlopen(KEEPERPAGE_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        throw std::runtime_error(::dlerror());
    }
    registerServer =
        reinterpret_cast<com::RegisterServerFunction>(::dlsym(handle_, "DllRegisterServer"));
    unregisterServer =
        reinterpret_cast<com::UnregisterServerFunction>(::dlsym(handle_, "DllUnregisterServer"));
    getClassObject =
        reinterpret_cast<com::GetClassObjectFunction>(::dlsym(handle_, "DllGetClassObject"));
    canUnloadNow = reinterpret_cast<com::CanUnloadNowFunction>(::dlsym(handle_, "DllCanUnloadNow"));
}

LoadedLibrary::~LoadedLibrary() { ::dlclose(handle_); }

ComPtr<com::IClassFactory> LoadedLibrary::factory() const {
    void* object = nullptr;
    EXPECT_EQ(getClassObject(&com::kClsidUserDocument1, &com::kIidClassFactory, &object), com::kOk);
    return ComPtr<com::IClassFactory>::adopt(static_cast<com::IClassFactory*>(object));
}

ComPtr<com::IDocument> LoadedLibrary::newDocument() const {
    void* object = nullptr;
    EXPECT_EQ(factory()->createInstance(nullptr, com::kIidDocument, &object), com::kOk);
    return ComPtr<com::IDocument>::adopt(static_cast<com::IDocument*>(object));
}

std::string quickHash(const std::string& password) {
    if (sodium_init() < 0) {
        throw std::runtime_error("sodium_init");
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0) {
        throw std::runtime_error("crypto_pwhash_str");
    }
    return hash;
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keeperpage-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace keeper::testing
