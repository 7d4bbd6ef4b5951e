#pragma once

// The HTTP client as a module (a Qt plugin, librecallpad_http.so in <libdir>/recallpad): Qt
// Network, with the proxy and Kerberos libraries it brings, serves only the version check, so
// the program loads it with its first request instead of at every start.

#include <QtPlugin>
#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/http_client.h"

namespace rp {

inline constexpr char kHttpModule[] = "librecallpad_http.so";

// What the module offers: the HTTP client over Qt Network (QtHttpClient).
class HttpClientMaker {
  public:
    virtual ~HttpClientMaker() = default;
    // REQUIRES: as QtHttpClient's constructor.
    [[nodiscard]] virtual std::unique_ptr<HttpClient> make(std::chrono::milliseconds timeout,
                                                           std::size_t maxBodyBytes) = 0;
};

}  // namespace rp

#define RP_HTTP_CLIENT_MAKER_IID "org.example.recallpad.HttpClientMaker/1"
Q_DECLARE_INTERFACE(rp::HttpClientMaker, RP_HTTP_CLIENT_MAKER_IID)
