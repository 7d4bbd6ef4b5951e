#pragma once

// What the journal store can say about itself; the journal window turns it into words.

#include <QString>
#include <cstdint>

namespace rp::journal {

enum class JournalState {
    Opening,   // the file is being opened and checked; answers wait in the queue
    Writable,  // answers are written (while recording is on)
    ReadOnly,  // written by a newer version of the program: read, never written
    Off,       // a fault stopped recording for the rest of this run
};

enum class JournalFault {
    None,
    FolderUnwritable,  // the folder or file cannot be created or written
    DiskFull,
    WriteFailed,  // any other failed write
    Damaged,      // the file went bad while open (it is moved aside at the next start)
    NewerSchema,  // with ReadOnly
    Unavailable,  // the store module or Qt's SQLite driver could not be loaded
};

struct JournalStatus {
    JournalState state = JournalState::Opening;
    JournalFault fault = JournalFault::None;
    QString detail;            // the system's or SQLite's own words about the fault
    QString movedAsideTo;      // a damaged file moved aside in this run (empty when none)
    int fileVersion = 0;       // the schema version found (newer than known with NewerSchema)
    std::int64_t written = 0;  // answers written in this run
    std::int64_t dropped = 0;  // answers judged while a fault kept them from being written
};

}  // namespace rp::journal
