#pragma once

#include <chrono>
#include <string>

#include "platform/mail_sender.h"

namespace rp {

// Sends mail with libcurl's SMTP. "smtp://" servers get STARTTLS when they offer it,
// "smtps://" servers TLS from the start; certificates are always checked. No login is made: the
// server must accept mail for the support address without one. Both addresses are checked before
// any connection, because libcurl passes CR and LF in them on to the server.
class CurlMailSender final : public MailSender {
  public:
    // REQUIRES: `timeout` > 0; it bounds the whole exchange, the closing QUIT included.
    CurlMailSender(std::string serverUrl, std::chrono::milliseconds timeout);

    [[nodiscard]] MailResult send(const MailRequest& request) override;

  private:
    std::string serverUrl_;
    std::chrono::milliseconds timeout_;
};

}  // namespace rp
