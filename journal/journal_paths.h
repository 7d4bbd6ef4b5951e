#pragma once

#include <QDateTime>
#include <QString>

namespace rp::journal {

// The journal file of this user: <data folder>/recallpad/journal.sqlite, where the data folder is
// $XDG_DATA_HOME or ~/.local/share. This is the program's AppDataLocation; it is spelled out so
// that the place does not depend on the name the program was started under.
[[nodiscard]] QString defaultJournalPath();

// The name a damaged journal is moved to: "<path>.corrupt-<UTC time>"
// ("...corrupt-20261216T090507Z").
[[nodiscard]] QString corruptJournalName(const QString& path, const QDateTime& utcNow);

}  // namespace rp::journal
