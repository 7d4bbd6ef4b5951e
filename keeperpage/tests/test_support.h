#pragma once
// Shared pieces of the keeperpage tests: the component library loaded the way a host loads it,
// a recording document site, and fast password hashes.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// A small HTTP/1.1 client over plain sockets, so tests control every byte, the source address
// and how the connection ends.
struct HttpReply {
    int status = 0;  // 0: no answer
    std::string head;
    std::string body;
    // The first value of a header, or nullopt; the number of times it appears.
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    [[nodiscard]] std::size_t headerCount(std::string_view name) const;
};

// A connected socket from `from` (a loopback address) with 20-second send and receive time-outs,
// or -1.
[[nodiscard]] int connectTo(int port, const char* from = "127.0.0.1");
// Sends raw bytes on a new connection and reads until `answers` whole answers have come or the
// server closes. With halfClose the sending side is shut after the bytes.
[[nodiscard]] std::vector<HttpReply> exchange(int port, std::string_view bytes,
                                              std::size_t answers = 1, bool halfClose = false,
                                              const char* from = "127.0.0.1");
// The whole answers in data, in order.
[[nodiscard]] std::vector<HttpReply> parseReplies(std::string_view data);
// One request with Host set for 127.0.0.1:port; the answer (status 0 when none came).
[[nodiscard]] HttpReply request(
    int port, const std::string& method, const std::string& target,
    const std::vector<std::pair<std::string, std::string>>& headers = {},
    const std::string& body = {}, const char* from = "127.0.0.1");

}  // namespace keeper::testing
