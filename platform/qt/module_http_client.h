#pragma once

#include <QString>
#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/http_client.h"

namespace rp {

// The program's HTTP client: loads the module that holds the real one (QtHttpClient, see
// platform/qt/http_client_module.h) with its first request and hands every request to it. When
// the module cannot be loaded a request fails, as one that cannot reach its server.
class ModuleHttpClient final : public HttpClient {
  public:
    // REQUIRES: as QtHttpClient's constructor. `modulePath` is the module's file; empty, the one
    // beside this program (<libdir>/recallpad for a program in <bindir>, the same in the build
    // tree).
    ModuleHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes,
                     QString modulePath = {});
    ~ModuleHttpClient() override;
    ModuleHttpClient(const ModuleHttpClient&) = delete;
    ModuleHttpClient& operator=(const ModuleHttpClient&) = delete;

    [[nodiscard]] HttpResponse get(std::string_view url) override;

  private:
    std::chrono::milliseconds timeout_;
    std::size_t maxBodyBytes_;
    QString modulePath_;
    std::unique_ptr<HttpClient> client_;
};

}  // namespace rp
