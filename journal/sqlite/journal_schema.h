#pragma once

// The journal's tables and their versions. The version lives in PRAGMA user_version and the
// file is marked as a journal by PRAGMA application_id. Each version is one step of statements
// from the version before it; a new version adds one step to the list in journal_schema.cpp.

#include <optional>

#include "journal/judged_answer.h"
#include "journal/sqlite/sql_connection.h"

namespace rp::journal {

inline constexpr int kSchemaVersion = 1;
inline constexpr qint64 kApplicationId = 0x52504A4E;  // "RPJN"

// The codes the answers table keeps for modes and verdicts.
[[nodiscard]] int charModeCode(CharMode mode);
[[nodiscard]] CharMode charModeFromCode(int code);
[[nodiscard]] int verdictCode(Verdict verdict);
[[nodiscard]] Verdict verdictFromCode(int code);

// Runs the steps from `fromVersion` up to kSchemaVersion and sets user_version and the
// application id. REQUIRES: 0 <= fromVersion <= kSchemaVersion, inside a write transaction.
[[nodiscard]] std::optional<SqlFailure> migrate(SqlConnection& connection, int fromVersion);

}  // namespace rp::journal
