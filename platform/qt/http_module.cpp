/*
 * Makes the Qt Network HTTP client for the plugin, passing the time-out and body limit through
 * unchanged.
 */
#include "platform/qt/http_module.h"

#include "platform/qt/qt_http_client.h"

namespace rp {

std::unique_ptr<HttpClient> QtHttpModule::make(std::chrono::milliseconds timeout,
                                               std::size_t maxBodyBytes) {
    return std::make_unique<QtHttpClient>(timeout, maxBodyBytes);
}

}  // namespace rp
