#pragma once

#include <functional>
#include <vector>

#include "platform/mail_sender.h"

namespace rp::test {

// Keeps every mail it is asked to send and answers with `result`.
class RecordingMailSender final : public MailSender {
  public:
    MailResult result = MailResult::Sent;
    std::vector<MailRequest> requests;
    // Runs inside each send, on the thread that sends (the report window sends on one of its own).
    std::function<void()> onSend;

    [[nodiscard]] MailResult send(const MailRequest& request) override {
        requests.push_back(request);
        if (onSend) {
            onSend();
        }
        return result;
    }
};

}  // namespace rp::test
