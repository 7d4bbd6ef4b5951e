/*
 * Defers loading the HTTP plugin until the first get(), then passes every request to the client
 * the plugin made. A module path given at construction wins; otherwise the module is looked for
 * relative to the executable's folder. When loading fails, that call logs a warning and returns a
 * default HttpResponse. client_ then stays empty, so the next call tries loading again.
 */
#include "platform/qt/module_http_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

#include "platform/qt/http_client_module.h"

namespace rp {

ModuleHttpClient::ModuleHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes,
                                   QString modulePath)
    : timeout_(timeout), maxBodyBytes_(maxBodyBytes), modulePath_(std::move(modulePath)) {}

ModuleHttpClient::~ModuleHttpClient() = default;

HttpResponse ModuleHttpClient::get(std::string_view url) {
    if (!client_) {
        const QString path =
            !modulePath_.isEmpty()
                ? modulePath_
                : QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                  QStringLiteral(RECALLPAD_MODULE_DIR_FROM_BIN) + QLatin1Char('/') +
                                  QString::fromLatin1(kHttpModule));
        // The module stays loaded: the client it made lives on.
        QPluginLoader loader(path);
        auto* maker = qobject_cast<HttpClientMaker*>(loader.instance());
        if (maker == nullptr) {
            qWarning().noquote() << "recallpad: no HTTP client:" << path << loader.errorString();
            return HttpResponse{};
        }
        // The time-out and body limit are stored only to be handed to the plugin's client here.
        client_ = maker->make(timeout_, maxBodyBytes_);
    }
    return client_->get(url);
}

}  // namespace rp
