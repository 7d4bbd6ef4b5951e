/*
 * Exports journal answers as CSV. The backend's reader is opened, writeCsv streams each answer
 * through an AnswerCsvWriter into a Qt device, and the read and write outcomes become one
 * ExportResult. A file target goes through QSaveFile, so a failed export cancels and leaves any
 * existing file untouched, while "-" writes to standard output instead. exportJournalCommand loads
 * the SQLite module first and turns the result into an exit status.
 */
#include "journal/journal_export.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "journal/answer_csv.h"
#include "journal/journal_backend.h"
#include "journal/journal_modules.h"

namespace rp::journal {
namespace {

ExportResult writeCsv(JournalQueries& reader, QIODevice& out, const std::optional<DayRange>& days) {
    ExportResult result;
    // The sink reports success only when the device took every byte of the block.
    AnswerCsvWriter writer([&out](std::string_view block) {
        return out.write(block.data(), static_cast<qint64>(block.size())) ==
               static_cast<qint64>(block.size());
    });
    const bool read = reader.forEachAnswer(days, [&](const JudgedAnswer& answer) {
        writer.add(answer);
        ++result.answers;
        return true;
    });
    const bool written = writer.finish();
    // When both reading and writing fail, the read failure is the one reported.
    if (!read) {
        result.error = QStringLiteral("cannot read the journal: %1").arg(reader.error());
    } else if (!written) {
        result.error = out.errorString();
    }
    result.ok = read && written;
    return result;
}

}  // namespace

ExportResult exportJournal(JournalBackend& backend, const QString& journalPath,
                           const QString& outputPath, const std::optional<DayRange>& days) {
    const std::unique_ptr<JournalQueries> queries = backend.reader(journalPath);
    JournalQueries& reader = *queries;
    // Only NotJournal stops the export. A missing file yields no answers, so the output holds the
    // header alone.
    if (reader.open() == JournalQueries::Opened::NotJournal) {
        return ExportResult{
            false, 0,
            QStringLiteral("cannot read the journal %1: %2").arg(journalPath, reader.error())};
    }
    if (outputPath == QStringLiteral("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly)) {
            return ExportResult{false, 0, out.errorString()};
        }
        ExportResult result = writeCsv(reader, out, days);
        out.flush();
        return result;
    }
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly)) {
        return ExportResult{
            false, 0, QStringLiteral("cannot write %1: %2").arg(outputPath, out.errorString())};
    }
    ExportResult result = writeCsv(reader, out, days);
    if (!result.ok) {
        out.cancelWriting();
        // Read errors keep their own wording, recognised by the "cannot read" prefix that writeCsv
        // gives them; only write errors get the output path prefixed.
        if (!result.error.startsWith(QStringLiteral("cannot read"))) {
            result.error = QStringLiteral("cannot write %1: %2").arg(outputPath, result.error);
        }
        return result;
    }
    // The target file is replaced only here, after every block has been written.
    if (!out.commit()) {
        result.ok = false;
        result.error = QStringLiteral("cannot write %1: %2").arg(outputPath, out.errorString());
    }
    return result;
}

int exportJournalCommand(const QString& journalPath, const QString& outputPath,
                         QTextStream& errors) {
    const LoadedBackend loaded = loadJournalBackend(defaultModulePath(kSqliteModule));
    if (loaded.backend == nullptr) {
        errors << "recallpad: cannot load the journal's store module: " << loaded.error << Qt::endl;
        return 1;
    }
    const ExportResult result = exportJournal(*loaded.backend, journalPath, outputPath);
    if (!result.ok) {
        errors << "recallpad: " << result.error << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace rp::journal
