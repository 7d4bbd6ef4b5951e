// libFuzzer target for judging the published version document: isNewerVersion and
// judgeVersionResponse with any body, status and outcome.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/version_check.h"
#include "tests/fuzz/fuzz_input.h"

using rp::fuzz::require;

// The fuzz bytes are read in a fixed order: outcome, status, installed text, then the rest as the
// body. The same input therefore always builds the same response.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rp::fuzz::FuzzInput in(data, size);
    rp::HttpResponse response;
    // Taking the byte modulo 4 gives outcome values 0 to 3, so every byte maps onto one of them.
    response.outcome = static_cast<rp::HttpResponse::Outcome>(in.byte() % 4);
    response.status = in.inRange(0, 999);
    const std::string installed(in.field());
    response.body = std::string(in.rest());
    if (in.flag()) {
        // With the flag set, the body ends up exactly one byte longer than kVersionDocumentLimit,
        // whether it was padded with '9' or cut down. This reaches the oversize case even from
        // short inputs.
        response.body.resize(rp::kVersionDocumentLimit + 1, '9');
    }

    // This view points into response.body, so the body must stay unchanged while the comparisons
    // below use it.
    const std::string_view published = response.body;
    // Comparing both directions checks that the order is strict (never both newer), total over
    // distinct texts, and irreflexive.
    const bool newer = rp::isNewerVersion(published, installed);
    const bool older = rp::isNewerVersion(installed, published);
    require(!(newer && older), "of two texts at most one is newer");
    require(newer || older || published == installed, "different texts are ordered");
    require(!rp::isNewerVersion(installed, installed), "a text is not newer than itself");
    // For example, with installed "1.2", a published "1.2.3" must count as newer.
    if (!published.empty() && published.starts_with(installed)) {
        require(newer || published == installed, "a longer text with the same start is newer");
    }

    const rp::VersionCheckOutcome outcome = rp::judgeVersionResponse(response, installed);
    // Every condition must hold for the answer to count as usable: a completed transfer, a status
    // from 200 to 299, and a non-empty body within the limit. A status of 204 with an empty body
    // is therefore a failed check.
    const bool usable = response.outcome == rp::HttpResponse::Outcome::Completed &&
                        response.status >= 200 && response.status <= 299 &&
                        !response.body.empty() && response.body.size() <= rp::kVersionDocumentLimit;
    if (!usable) {
        require(outcome == rp::VersionCheckOutcome::Failed, "no usable answer is a failed check");
    } else {
        // For a usable answer, a body equal to the installed text gives UpToDate because neither
        // text is newer.
        require(outcome == (newer ? rp::VersionCheckOutcome::NewerPublished
                                  : rp::VersionCheckOutcome::UpToDate),
                "a usable answer is judged by the text order");
    }
    return 0;
}
