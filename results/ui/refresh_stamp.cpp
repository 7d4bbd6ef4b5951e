#include "results/ui/refresh_stamp.h"

#include "platform/qt/qt_text.h"
#include "results/ui/results_window_texts.h"

namespace rp {

namespace {

// The locale's short time form, with seconds after the minutes when it shows none.
QString timeFormatWithSeconds(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1Char('s'))) {
        return format;
    }
    const qsizetype minutes = format.indexOf(QLatin1String("mm"));
    if (minutes < 0) {
        return locale.timeFormat(QLocale::LongFormat);
    }
    // Seconds follow the minutes with the separator that stands between hours and minutes.
    QString separator = QStringLiteral(":");
    if (minutes > 0 && !format.at(minutes - 1).isLetter()) {
        separator = format.at(minutes - 1);
    }
    format.insert(minutes + 2, separator + QLatin1String("ss"));
    return format;
}

}  // namespace

QString refreshStamp(const QDateTime& moment, const QLocale& locale) {
    return locale.toString(moment.date(), QLocale::ShortFormat) +
           toQString(texts::results_window::kStampGap) +
           locale.toString(moment.time(), timeFormatWithSeconds(locale));
}

}  // namespace rp
