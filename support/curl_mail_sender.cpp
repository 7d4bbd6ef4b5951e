#include "support/curl_mail_sender.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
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

// The functions of libcurl the sender calls, found in the loaded library. Only libcurl's
// headers are used at build time.
struct Curl {
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loads `library` and initialises libcurl in it, once per process: the library is never
// unloaded. Returns null when it cannot be loaded, lacks a function, or does not initialise; a
// later call tries again (it may have been installed since).
const Curl* loadCurl(const std::string& library) {
    static std::mutex mutex;
    static std::map<std::string, Curl> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = loaded.find(library); it != loaded.end()) {
        return &it->second;
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    Curl curl;
    const bool complete = find(handle, "curl_global_init", curl.globalInit) &&
                          find(handle, "curl_easy_init", curl.easyInit) &&
                          find(handle, "curl_easy_setopt", curl.easySetopt) &&
                          find(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
                          find(handle, "curl_easy_perform", curl.easyPerform) &&
                          find(handle, "curl_easy_cleanup", curl.easyCleanup) &&
                          find(handle, "curl_slist_append", curl.slistAppend) &&
                          find(handle, "curl_slist_free_all", curl.slistFreeAll);
    if (!complete) {
        dlclose(handle);
        return nullptr;
    }
    // Under the lock, before any handle exists: libcurl's global set-up must not run on two
    // threads at once.
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        return nullptr;
    }
    return &loaded.emplace(library, curl).first->second;
}

// QUIT goes out when the handle is cleaned up, where only the reply time-out applies: give it
// what is left of the limit, or close the connection at once when less than a second is left.
void endWithinTheLimit(const Curl& curl, CURL* handle,
                       std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::floor<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() >= 1) {
        curl.easySetopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(left.count()));
        return;
    }
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl.easyGetinfo(handle, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
        ::shutdown(socket, SHUT_RDWR);
    }
}

}  // namespace

CurlMailSender::CurlMailSender(std::string serverUrl, std::chrono::milliseconds timeout,
                               std::string library)
    : serverUrl_(std::move(serverUrl)), timeout_(timeout), library_(std::move(library)) {}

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

    const Curl* lib = loadCurl(library_);
    if (lib == nullptr) {
        return MailResult::Failed;
    }
    std::unique_ptr<CURL, decltype(lib->easyCleanup)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl) {
        return MailResult::Failed;
    }
    const std::string from = "<" + request.sender + ">";
    const std::string to = "<" + request.recipient + ">";
    std::unique_ptr<curl_slist, decltype(lib->slistFreeAll)> recipients(
        lib->slistAppend(nullptr, to.c_str()), lib->slistFreeAll);
    if (!recipients) {
        return MailResult::Failed;
    }
    CURL* h = curl.get();
    const long timeoutMs = static_cast<long>(timeout_.count());
    // libcurl waits for each server reply under a time-out of its own (two minutes unless set).
    const long responseSeconds =
        static_cast<long>(std::chrono::ceil<std::chrono::seconds>(timeout_).count());
    bool ok = lib->easySetopt(h, CURLOPT_URL, serverUrl_.c_str()) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps") == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_MAIL_FROM, from.c_str()) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_MAIL_RCPT, recipients.get()) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_READFUNCTION, readUpload) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_READDATA, &upload) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_UPLOAD, 1L) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseSeconds) == CURLE_OK;
    ok = ok && lib->easySetopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    if (!ok) {
        return MailResult::Failed;
    }
    // The transfer ends with the server's reply to the message: success means it took the mail.
    const MailResult result =
        lib->easyPerform(h) == CURLE_OK ? MailResult::Sent : MailResult::Failed;
    endWithinTheLimit(*lib, h, deadline);
    return result;
}

}  // namespace rp
