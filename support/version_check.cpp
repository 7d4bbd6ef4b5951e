/*
 * Decides a version check's outcome. A response that did not complete, has a non-2xx status, or
 * has a body that is empty or over the limit fails; otherwise the body is compared byte by byte
 * with the installed code.
 */
#include "support/version_check.h"

namespace rp {

bool isNewerVersion(std::string_view published, std::string_view installed) {
    // char_traits<char> compares as unsigned char, so bytes above 0x7f sort high.
    return published.compare(installed) > 0;
}

VersionCheckOutcome judgeVersionResponse(const HttpResponse& response, std::string_view installed) {
    if (response.outcome != HttpResponse::Outcome::Completed || response.status < 200 ||
        response.status > 299 || response.body.empty() ||
        response.body.size() > kVersionDocumentLimit) {
        return VersionCheckOutcome::Failed;
    }
    // Text equal to the installed code counts as up to date.
    return isNewerVersion(response.body, installed) ? VersionCheckOutcome::NewerPublished
                                                    : VersionCheckOutcome::UpToDate;
}

}  // namespace rp
