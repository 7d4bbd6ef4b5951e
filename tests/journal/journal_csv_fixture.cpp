// Writes a journal whose answers hold commas, quotes, line breaks and other awkward text, and
// beside it the fields each exported row must have, as JSON, for check_csv_with_python.py.
//
//   journal_csv_fixture <journal file> <expected.json>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <chrono>

#include "journal/answer_csv.h"
#include "journal/sqlite/journal_writer.h"
#include "tests/journal/journal_test_support.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exit code 2 for wrong arguments and 1 for a failed write, so the calling script can tell
    // them apart.
    if (argc != 3) {
        return 2;
    }
    // Thirteen typed texts: separators, quotes, lone and paired line breaks, surrounding spaces,
    // an empty field, multibyte text, a leading '=', and a semicolon with a tab.
    const char* awkward[] = {
        "1,2,3",       "say \"hi\"", "\"",
        "line\nbreak", "cr\ronly",   "crlf\r\nend",
        " spaced ",    "",           "\xE3\x81\x82\xE3\x81\x84",  // あい
        ",\"\r\n,",    "trailing,",  "=1+2",
        "a;b\tc",
    };
    std::vector<rp::journal::JudgedAnswer> answers;
    int seq = 0;
    for (const char* typed : awkward) {
        // Sequence numbers start at 1; only the typed field differs from the standard numbered
        // answer.
        rp::journal::JudgedAnswer answer = rp::test::numberedAnswer(++seq, "csv");
        answer.typed = typed;
        answers.push_back(answer);
    }
    rp::journal::JournalWriter writer(QString::fromLocal8Bit(argv[1]), std::chrono::seconds(1));
    if (writer.open().state != rp::journal::JournalState::Writable ||
        !writer.appendAll(answers).ok) {
        return 1;
    }
    QJsonArray rows;
    QJsonArray header;
    // The JSON is an array of rows, the header names first and then each answer's fields in the
    // order written, which the exported CSV must match row for row.
    for (const std::string& name : rp::journal::answerCsvHeader()) {
        header.append(QString::fromStdString(name));
    }
    rows.append(header);
    for (const rp::journal::JudgedAnswer& answer : answers) {
        QJsonArray row;
        for (const std::string& field : rp::journal::answerCsvFields(answer)) {
            row.append(QString::fromStdString(field));
        }
        rows.append(row);
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    // Succeeds only if the file opens and some bytes are written.
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(rows).toJson()) > 0 ? 0 : 1;
}
