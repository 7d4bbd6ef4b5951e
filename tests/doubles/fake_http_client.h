#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace rp::test {

// Answers every GET with `response` and keeps the addresses asked for.
class FakeHttpClient final : public HttpClient {
  public:
    HttpResponse response{HttpResponse::Outcome::Completed, 200, "2811000"};
    std::vector<std::string> urls;
    std::function<void()> onGet;  // runs inside each request

    [[nodiscard]] HttpResponse get(std::string_view url) override {
        urls.emplace_back(url);
        if (onGet) {
            onGet();
        }
        return response;
    }
};

}  // namespace rp::test
