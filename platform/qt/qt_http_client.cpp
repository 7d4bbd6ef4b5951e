/*
 * Runs one GET synchronously. The request is sent, then a local event loop spins until the reply
 * finishes, while a deadline timer and a download-progress watcher can abort it first. The flags
 * they set decide the outcome in a fixed order: time-out, then oversize, then a transport error,
 * then a completed answer with status and body.
 */
#include "platform/qt/qt_http_client.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "platform/qt/qt_text.h"

namespace rp {

QtHttpClient::QtHttpClient(std::chrono::milliseconds timeout, std::size_t maxBodyBytes)
    : timeout_(timeout), maxBodyBytes_(maxBodyBytes) {}

HttpResponse QtHttpClient::get(std::string_view url) {
    HttpResponse response;
    const QUrl address(toQString(url), QUrl::StrictMode);
    // Malformed addresses and schemes other than http and https return the default response
    // without any network traffic.
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        return response;
    }
    QNetworkRequest request(address);
    // Follows redirects except those from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // The reply is released with deleteLater rather than deleted at once, because this function
    // may return while it is still inside Qt's signal handling.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        network_.get(request), [](QNetworkReply* r) { r->deleteLater(); });

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         const auto limit = static_cast<qint64>(maxBodyBytes_);
                         // Checks both the bytes received and the announced total, so a body
                         // announced as too large is aborted before it arrives; the flag keeps
                         // abort from being called twice.
                         if (!tooLarge && (received > limit || total > limit)) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeout_);
    // A reply that is already finished will not emit finished again, so entering the loop would
    // wait for the deadline.
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();

    if (timedOut) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        return response;
    }
    if (tooLarge) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        return response;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors below 200 are of the connection, not of the HTTP answer: a cut-off body is no answer.
    if (!status.isValid() || (reply->error() != QNetworkReply::NoError && reply->error() < 200)) {
        return response;
    }
    const QByteArray body = reply->readAll();
    // Refuses a body over the limit that the progress check did not catch.
    if (static_cast<std::size_t>(body.size()) > maxBodyBytes_) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        return response;
    }
    response.outcome = HttpResponse::Outcome::Completed;
    response.status = status.toInt();
    response.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    return response;
}

}  // namespace rp
