#pragma once
// Shared pieces of the keeperpage tests: the component library loaded the way a host loads it,
// a recording document site, and fast password hashes.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "keeperpage/component.h"
#include "keeperpage/host/com_ptr.h"

namespace keeper::testing {

// The library under test, opened with dlopen; its entry points resolved with dlsym.
class LoadedLibrary {
  public:
    LoadedLibrary();
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    com::RegisterServerFunction registerServer = nullptr;
    com::UnregisterServerFunction unregisterServer = nullptr;
    com::GetClassObjectFunction getClassObject = nullptr;
    com::CanUnloadNowFunction canUnloadNow = nullptr;

    [[nodiscard]] ComPtr<com::IClassFactory> factory() const;
    [[nodiscard]] ComPtr<com::IDocument> newDocument() const;

  private:
    void* handle_;
};

// Records every call as "message:<text>", "open:<address>", "show:<control>", "hide:<control>"
// or "focus:<control>".
class RecordingSite final : public com::IDocumentSite {
  public:
    void messageBox(const char* text) override { calls.push_back(std::string("message:") + text); }
    void openWithShell(const char* address) override {
        calls.push_back(std::string("open:") + address);
    }
    void showControl(const char* control, bool visible) override {
        calls.push_back((visible ? "show:" : "hide:") + std::string(control));
    }
    void focusControl(const char* control) override {
        calls.push_back(std::string("focus:") + control);
    }
    [[nodiscard]] const char* ambientProperty(const char* name) override {
        const auto found = ambient.find(name);
        return found == ambient.end() ? nullptr : found->second.c_str();
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::map<std::string, std::string> ambient;
    std::vector<std::string> calls;
};

// A hash of the password with libsodium's smallest limits, so tests run fast; the document
// verifies any argon2id hash alike.
[[nodiscard]] std::string quickHash(const std::string& password);

// A fresh directory under the system's temporary folder, removed by the destructor.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace keeper::testing
