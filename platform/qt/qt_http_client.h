#pragma once

#include <QNetworkAccessManager>

#include <chrono>
#include <cstddef>

#include "platform/http_client.h"

namespace rp {

// HTTP GET over Qt Network, made synchronous with a local event loop that takes no user input:
// the windows stay painted but do not react until the answer, a failure or the time-out.
class QtHttpClient final : public HttpClient {
  public:
    // REQUIRES: `timeout` > 0 (it bounds the whole request); `maxBodyBytes` is the largest body
    // accepted, a longer one ends the request as TooLarge.
    QtHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes);

    [[nodiscard]] HttpResponse get(std::string_view url) override;

  private:
    QNetworkAccessManager network_;
    std::chrono::milliseconds timeout_;
    std::size_t maxBodyBytes_;
};

}  // namespace rp
