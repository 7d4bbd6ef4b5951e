#pragma once

#include <string>

namespace rp {

// One plain-text mail. Texts are UTF-8; line breaks in the body may be "\n" or "\r\n".
struct MailRequest {
    std::string sender;
    std::string recipient;
    std::string subject;
    std::string body;
};

enum class MailResult {
    Sent,
    BadSender,     // not one plain address: refused before any connection
    BadRecipient,  // as above, for the recipient
    NoServer,      // no usable server address configured
    Failed,        // connection, TLS, time-out or the server refusing
};

// Sends mail over SMTP. Blocks until the server accepted or refused the message, or a time-out.
class MailSender {
  public:
    virtual ~MailSender() = default;
    [[nodiscard]] virtual MailResult send(const MailRequest& request) = 0;
};

}  // namespace rp
