/*
 * Holds the fixed plain-text bodies the HTTP host answers with when it refuses or fails a request.
 * Each ends in a newline, and none includes anything a client sent.
 */
#pragma once
// The texts the host itself answers with (the document's texts are the library's).
namespace keeper::host_texts {

inline constexpr const char* kBadToken = "the page token is missing or malformed\n";
inline constexpr const char* kUnknownPage = "unknown or expired page\n";
inline constexpr const char* kNotText = "the password must be sent as text/plain\n";
inline constexpr const char* kNotUtf8 = "the password is not valid UTF-8\n";
inline constexpr const char* kLocked = "the password box is no longer shown on this page\n";
inline constexpr const char* kCheckFailed = "the password could not be checked\n";
inline constexpr const char* kPageFailed = "the page could not be created\n";
inline constexpr const char* kLengthRequired = "send the body with a Content-Length\n";
inline constexpr const char* kTooLarge = "the request body is too large\n";
inline constexpr const char* kBadLength = "the Content-Length is not a number\n";
inline constexpr const char* kTwoLengths = "more than one Content-Length\n";
inline constexpr const char* kPostOnly = "use POST\n";
inline constexpr const char* kNotPlain = "the request target must be a plain path\n";
inline constexpr const char* kUnknownHost = "this server does not serve that host name\n";
inline constexpr const char* kForeignOrigin = "requests from other sites are refused\n";
// kBusy goes out with 503 and kThrottled with 429, and each carries a Retry-After header.
inline constexpr const char* kBusy = "the server is busy checking passwords; try again shortly\n";
inline constexpr const char* kThrottled =
    "too many wrong passwords have been tried; wait before trying again\n";
// These last two are generic texts for requests that are malformed or not routed.
inline constexpr const char* kBadRequest = "400 Bad Request\n";
inline constexpr const char* kNotFound = "404 Not Found\n";

}  // namespace keeper::host_texts
