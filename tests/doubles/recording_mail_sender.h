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
    std::function<void()> onSend;  // runs inside each send

    [[nodiscard]] MailResult send(const MailRequest& request) override {
        requests.push_back(request);
        if (onSend) {
            onSend();
        }
        return result;
    }
};

}  // namespace rp::test
