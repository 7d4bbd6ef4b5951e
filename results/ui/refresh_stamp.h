#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace rp {

// The results window's time stamp: the locale's short date, four blanks, and the locale's short
// time form with seconds added where it has none ("2026/12/16    9:05:07").
[[nodiscard]] QString refreshStamp(const QDateTime& moment, const QLocale& locale);

}  // namespace rp
