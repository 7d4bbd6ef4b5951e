/*
 * Converts the engine's answer report into the journal's row type, mapping the engine's mode and
 * verdict enums onto the journal's and copying the other fields. EngineAnswerRecorder is the
 * engine's listener. On each judged answer it reads the time from its clock function and passes
 * the converted row to the recorder it references.
 */
#include "journal/answer_from_engine.h"

#include <string>

namespace rp::journal {
namespace {

CharMode charModeOf(rp::CharMode mode) {
    switch (mode) {
        case rp::CharMode::Digits:
            return CharMode::Digits;
        case rp::CharMode::Letters:
            return CharMode::Letters;
        case rp::CharMode::Mixed:
            return CharMode::Mixed;
    }
    // This is the fallback for a value outside the listed enumerators.
    return CharMode::Digits;
}

Verdict verdictOf(rp::Verdict verdict) {
    switch (verdict) {
        case rp::Verdict::Correct:
            return Verdict::Correct;
        case rp::Verdict::TimedOut:
            return Verdict::TimedOut;
        case rp::Verdict::Wrong:
        case rp::Verdict::None:  // never reported: the engine reports judged answers only
            break;
    }
    // Wrong, None and any unlisted value all become a wrong answer.
    return Verdict::Wrong;
}

}  // namespace

JudgedAnswer judgedAnswerOf(const AnswerReport& report,
                            std::chrono::system_clock::time_point judgedAt) {
    JudgedAnswer answer;
    answer.answeredAt = judgedAt;
    answer.charMode = charModeOf(report.charMode);
    answer.reverseMode = report.reverseMode;
    answer.digitCount = report.digitCount;
    answer.requestedDisplay = report.requestedDisplay;
    answer.measuredDisplay = report.measuredDisplay;
    answer.shown = std::string(report.shown);
    answer.typed = std::string(report.typed);
    answer.verdict = verdictOf(report.verdict);
    answer.answerTime = report.answerTime;
    if (report.series) {
        answer.series = SeriesPlace{report.series->position, report.series->length};
    }
    return answer;
}

EngineAnswerRecorder::EngineAnswerRecorder(AnswerRecorder& recorder, Now now)
    : recorder_(recorder), now_(std::move(now)) {
    // Calling an empty std::function throws, so an empty clock is replaced by the system clock.
    if (!now_) {
        now_ = [] { return std::chrono::system_clock::now(); };
    }
}

void EngineAnswerRecorder::answerJudged(const AnswerReport& report) {
    recorder_.record(judgedAnswerOf(report, now_()));
}

}  // namespace rp::journal
