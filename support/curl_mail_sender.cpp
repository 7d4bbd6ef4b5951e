#include "support/curl_mail_sender.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "support/mail_address.h"
#include "support/mail_message.h"

namespace rp {
namespace {

struct Upload {
    std::string data;
    std::size_t sent = 0;
};

std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t n = std::min(room, upload->data.size() - upload->sent);
    // A chunk of the message for libcurl, which is told its length; no terminator belongs in it.
    std::copy_n(upload->data.data() + upload->sent, n, buffer);
    upload->sent += n;
    return n;
}

std::string uniqueId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    std::string id = std::to_string(std::time(nullptr)) + ".";
    for (int i = 0; i < 24; ++i) {
        id.push_back("0123456789abcdef"[hex(device)]);
    }
    return id + ".recallpad";
}

bool isServerUrl(const std::string& url) {
    return url.rfind("smtp://", 0) == 0 || url.rfind("smtps://", 0) == 0;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// QUIT goes out when the handle is cleaned up, where only the reply time-out applies: give it
// what is left of the limit, or close the connection at once when less than a second is left.
void endWithinTheLimit(CURL* handle, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::floor<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() >= 1) {
        curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(left.count()));
        return;
    }
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

}  // namespace

CurlMailSender::CurlMailSender(std::string serverUrl, std::chrono::milliseconds timeout)
    : serverUrl_(std::move(serverUrl)), timeout_(timeout) {
    // Once, here on the thread that makes the sender: mail may then go out on any thread.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static_cast<void>(initialised);
}

MailResult CurlMailSender::send(const MailRequest& request) {
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    if (checkMailAddress(request.sender) != AddressCheck::Ok) {
        return MailResult::BadSender;
    }
    if (checkMailAddress(request.recipient) != AddressCheck::Ok) {
        return MailResult::BadRecipient;
    }
    if (!isServerUrl(serverUrl_)) {
        return MailResult::NoServer;
    }
    Upload upload{buildMailMessage({request.sender, request.recipient, request.subject,
                                    request.body, std::time(nullptr), uniqueId()}),
                  0};

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return MailResult::Failed;
    }
    const std::string from = "<" + request.sender + ">";
    const std::string to = "<" + request.recipient + ">";
    std::unique_ptr<curl_slist, ListDeleter> recipients(curl_slist_append(nullptr, to.c_str()));
    if (!recipients) {
        return MailResult::Failed;
    }
    CURL* h = curl.get();
    const long timeoutMs = static_cast<long>(timeout_.count());
    // libcurl waits for each server reply under a time-out of its own (two minutes unless set).
    const long responseSeconds =
        static_cast<long>(std::chrono::ceil<std::chrono::seconds>(timeout_).count());
    bool ok = curl_easy_setopt(h, CURLOPT_URL, serverUrl_.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps") == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_READDATA, &upload) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_UPLOAD, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    if (!ok) {
        return MailResult::Failed;
    }
    // The transfer ends with the server's reply to the message: success means it took the mail.
    const MailResult result =
        curl_easy_perform(h) == CURLE_OK ? MailResult::Sent : MailResult::Failed;
    endWithinTheLimit(h, deadline);
    return result;
}

}  // namespace rp
