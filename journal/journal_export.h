#pragma once

// The journal's answers as a CSV file (journal/answer_csv.h), for the window's "CSV書き出し..."
// and the command line's --export-journal.

#include <QString>
#include <optional>

#include "journal/journal_views.h"

class QTextStream;

namespace rp::journal {

class JournalBackend;

struct ExportResult {
    bool ok = false;
    qint64 answers = 0;  // rows written after the header
    QString error;       // why it failed, in English
};

// Writes every answer of the journal at `journalPath` (only those of `days` when given) to
// `outputPath`, or to standard output when it is "-". A file is replaced only once it has been
// written whole. A missing journal gives a file with the header alone.
[[nodiscard]] ExportResult exportJournal(JournalBackend& backend, const QString& journalPath,
                                         const QString& outputPath,
                                         const std::optional<DayRange>& days = std::nullopt);

// `recallpad --export-journal FILE`, with the installed SQLite module: returns the exit status,
// 0, or 1 after writing why to `errors`.
[[nodiscard]] int exportJournalCommand(const QString& journalPath, const QString& outputPath,
                                       QTextStream& errors);

}  // namespace rp::journal
