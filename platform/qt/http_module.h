#pragma once

// The module librecallpad_http.so (platform/qt/http_client_module.h). The class is declared here
// so that its meta-object code is built apart from the sources.

#include <QObject>

#include "platform/qt/http_client_module.h"

namespace rp {

class QtHttpModule final : public QObject, public HttpClientMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RP_HTTP_CLIENT_MAKER_IID)
    Q_INTERFACES(rp::HttpClientMaker)

  public:
    [[nodiscard]] std::unique_ptr<HttpClient> make(std::chrono::milliseconds timeout,
                                                   std::size_t maxBodyBytes) override;
};

}  // namespace rp
