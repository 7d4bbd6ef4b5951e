#pragma once

#include <chrono>
#include <string>

#include "platform/mail_sender.h"

namespace rp {

// The libcurl the program uses, by the name the dynamic loader knows it.
inline constexpr char kCurlLibrary[] = "libcurl.so.4";

// Sends mail with libcurl's SMTP. "smtp://" servers get STARTTLS when they offer it,
// "smtps://" servers TLS from the start; certificates are always checked. No login is made: the
// server must accept mail for the support address without one. Both addresses are checked before
// any connection, because libcurl passes CR and LF in them on to the server.
//
// libcurl (with the TLS, Kerberos, LDAP and SSH libraries it brings) is loaded when the first
// mail goes out, not with the program: most runs send none. Without it a send fails like any
// other that cannot reach the server. Mail may go out on any thread.
class CurlMailSender final : public MailSender {
  public:
    // REQUIRES: `timeout` > 0; it bounds the whole exchange, the closing QUIT included.
    // `library` is the shared object to load libcurl from.
    CurlMailSender(std::string serverUrl, std::chrono::milliseconds timeout,
                   std::string library = kCurlLibrary);

    [[nodiscard]] MailResult send(const MailRequest& request) override;

  private:
    std::string serverUrl_;
    std::chrono::milliseconds timeout_;
    std::string library_;
};

}  // namespace rp
