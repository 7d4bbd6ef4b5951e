#pragma once

// The training engine's report of a judged answer (engine/answer_report.h) as the journal keeps
// it, and the listener that hands every report the engine makes to a recorder.

#include <chrono>
#include <functional>

#include "engine/answer_report.h"
#include "journal/judged_answer.h"

namespace rp::journal {

// The report as a journal row judged at `judgedAt`.
[[nodiscard]] JudgedAnswer judgedAnswerOf(const AnswerReport& report,
                                          std::chrono::system_clock::time_point judgedAt);

// Stamps each report with the moment it arrives (the moment of the judgement) and records it.
class EngineAnswerRecorder final : public AnswerListener {
  public:
    using Now = std::function<std::chrono::system_clock::time_point()>;

    // `now` defaults to the system clock. REQUIRES: `recorder` outlives this object.
    explicit EngineAnswerRecorder(AnswerRecorder& recorder, Now now = {});

    void answerJudged(const AnswerReport& report) override;

  private:
    AnswerRecorder& recorder_;
    Now now_;
};

}  // namespace rp::journal
