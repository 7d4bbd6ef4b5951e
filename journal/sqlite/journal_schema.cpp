/*
 * Holds the journal schema as a list of steps, each bringing the file to one version, plus the
 * integer codes the tables keep for modes and verdicts. migrate runs, in array order, each step
 * above the file's version, and writes user_version after each step, so the stored version counts
 * the steps that finished. The application id is written last, even when no step ran. Reading a
 * code back never fails: an unknown value decodes to a default.
 */
#include "journal/sqlite/journal_schema.h"

#include <array>
#include <span>

namespace rp::journal {
namespace {

// Version 1: the program's runs, its answers, and the journal's own settings.
// Codes: char_mode 0 digits, 1 letters, 2 mixed; verdict 0 correct, 1 wrong, 2 time-out.
// wrong_mask: bit p-1 set when position p of the expected answer was typed wrong or not at all.
constexpr std::array kVersion1 = {
    R"(CREATE TABLE runs (
         id INTEGER PRIMARY KEY,
         started_at_ms INTEGER NOT NULL,   -- UTC, milliseconds since 1970
         program_version TEXT NOT NULL))",
    R"(CREATE TABLE answers (
         id INTEGER PRIMARY KEY,
         run_id INTEGER REFERENCES runs (id),
         answered_at_ms INTEGER NOT NULL,  -- UTC, milliseconds since 1970
         local_day INTEGER NOT NULL,       -- yyyymmdd in the user's time zone when answered
         char_mode INTEGER NOT NULL CHECK (char_mode IN (0, 1, 2)),
         reverse_mode INTEGER NOT NULL CHECK (reverse_mode IN (0, 1)),
         digit_count INTEGER NOT NULL,
         requested_display_us INTEGER NOT NULL,
         measured_display_us INTEGER,      -- NULL when not measured
         shown TEXT NOT NULL,
         typed TEXT NOT NULL,
         verdict INTEGER NOT NULL CHECK (verdict IN (0, 1, 2)),
         answer_time_ms INTEGER NOT NULL,
         series_position INTEGER,          -- NULL outside an automatic series
         series_length INTEGER,
         wrong_mask INTEGER NOT NULL))",
    // Progress by day, the serial-position curve and the display times read these indexes
    // alone, never the whole rows.
    "CREATE INDEX answers_by_day ON answers (local_day, char_mode, verdict, digit_count)",
    "CREATE INDEX answers_by_kind ON answers "
    "(char_mode, digit_count, reverse_mode, verdict, wrong_mask)",
    "CREATE INDEX answers_by_display ON answers (measured_display_us, requested_display_us)",
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID",
};

// One migration: the statements that take the file from toVersion - 1 to toVersion.
struct Step {
    int toVersion;
    std::span<const char* const> statements;
};

// One step per version, ordered by toVersion, because migrate applies the steps in array order.
constexpr std::array<Step, kSchemaVersion> kSteps = {{
    {1, kVersion1},
}};

}  // namespace

// Stores the enumerator's integer value.
int charModeCode(CharMode mode) { return static_cast<int>(mode); }

// Any code other than 1 or 2, such as 0, reads as Digits.
CharMode charModeFromCode(int code) {
    switch (code) {
        case 1:
            return CharMode::Letters;
        case 2:
            return CharMode::Mixed;
        default:
            return CharMode::Digits;
    }
}

int verdictCode(Verdict verdict) { return static_cast<int>(verdict); }

// Any code other than 0 or 2 reads as Wrong.
Verdict verdictFromCode(int code) {
    switch (code) {
        case 0:
            return Verdict::Correct;
        case 2:
            return Verdict::TimedOut;
        default:
            return Verdict::Wrong;
    }
}

// Given fromVersion 0, it runs step 1's six statements, then sets user_version = 1 and the
// application id. Given fromVersion 1, it sets only the application id. It stops at the first
// failing statement and returns that failure, and the caller's transaction decides what is kept.
std::optional<SqlFailure> migrate(SqlConnection& connection, int fromVersion) {
    for (const Step& step : kSteps) {
        if (step.toVersion <= fromVersion) {
            continue;
        }
        for (const char* statement : step.statements) {
            if (auto failure = connection.run(QString::fromUtf8(statement))) {
                return failure;
            }
        }
        if (auto failure =
                connection.run(QStringLiteral("PRAGMA user_version = %1").arg(step.toVersion))) {
            return failure;
        }
    }
    return connection.run(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
}

}  // namespace rp::journal
