/*
 * Turns the journal's query results into the Japanese sentences shown under each chart, which are
 * also set as the charts' accessible descriptions. Each summary function takes data that is
 * already computed (day progress, a serial-position curve, a display-time histogram, answer counts
 * or per-character marks) and fills a text template with numbers in Japanese-locale form, whole
 * percents and signed milliseconds. The small formatters at the top are shared by the summaries
 * and are also declared in the header. No state is kept between calls.
 */
#include "journal/ui/journal_summaries.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "journal/ui/journal_window_texts.h"
#include "platform/qt/qt_text.h"

namespace rp::journal {
namespace {

namespace texts = rp::texts::journal_window;

// Uses the Japanese locale's digit grouping, so 12345 becomes "12,345".
QString count(qint64 n) { return QLocale(QLocale::Japanese).toString(n); }

}  // namespace

// The mode-name table is indexed by modeIndex(), so its order must follow that index.
QString modeName(CharMode mode) { return toQString(texts::kModes[modeIndex(mode)]); }

// The enum's integer value is the table index, so the enum order and the table order must agree.
QString directionName(Direction direction) {
    return toQString(texts::kDirections[static_cast<int>(direction)]);
}

// The parts are plain numbers with no zero padding, e.g. "2026年1月5日".
QString longDayText(DayNumber day) {
    return QStringLiteral("%1年%2月%3日").arg(dayYear(day)).arg(dayMonth(day)).arg(dayOfMonth(day));
}

// Rounding to tenths before the zero test makes tiny values such as -0.04 print as "0.0" rather
// than "-0.0". std::round rounds halves away from zero, so -1.25 becomes -12.5, then -13, then
// "-1.3".
QString signedMsText(double ms) {
    const double rounded = std::round(ms * 10) / 10;
    if (rounded == 0) {
        return QStringLiteral("0.0");
    }
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'f', 1);
}

// share is a fraction, and no percent sign is added because the templates supply it.
QString percentText(double share) { return QString::number(std::lround(share * 100)); }

// Answers are totalled over every mode of every day first. With none, which includes an empty
// vector, the no-answers text is returned, so days.back() below is reached only when days is
// non-empty.
QString progressSummary(const std::vector<DayProgress>& days) {
    qint64 answers = 0;
    for (const DayProgress& day : days) {
        for (const ModeProgress& mode : day.modes) {
            answers += mode.answers;
        }
    }
    if (answers == 0) {
        return toQString(texts::kNoAnswers);
    }
    QString text = toQString(texts::kProgressTotal)
                       .arg(count(static_cast<qint64>(days.size())), count(answers));
    const DayProgress& last = days.back();
    QStringList modes;
    // A mode with no answers on the latest day is left out of that day's list.
    for (std::size_t m = 0; m < kCharModeCount; ++m) {
        const ModeProgress& mode = last.modes[m];
        if (mode.answers == 0) {
            continue;
        }
        const QString name = modeName(static_cast<CharMode>(m));
        // A longestCorrect of 0 means no correct answer that day, so the template without the
        // longest-length clause is used.
        if (mode.longestCorrect > 0) {
            modes << toQString(texts::kProgressMode)
                         .arg(name, percentText(mode.accuracy()), count(mode.answers))
                         .arg(mode.longestCorrect);
        } else {
            modes << toQString(texts::kProgressModeNoCorrect)
                         .arg(name, percentText(mode.accuracy()), count(mode.answers));
        }
    }
    text += toQString(texts::kProgressLatestDay).arg(longDayText(last.day)) + QLatin1Char(' ') +
            modes.join(toQString(texts::kListSeparator)) + QStringLiteral("。");

    // The change of accuracy from the first day a mode was trained to its latest day.
    QStringList changes;
    for (std::size_t m = 0; m < kCharModeCount; ++m) {
        // The first and latest days with answers for this mode are searched from both ends. If the
        // forward search finds a day, the reverse one does too, so latest is valid whenever first
        // is not end().
        const auto trained = [m](const DayProgress& day) { return day.modes[m].answers > 0; };
        const auto first = std::find_if(days.begin(), days.end(), trained);
        const auto latest = std::find_if(days.rbegin(), days.rend(), trained);
        // A mode never trained, or trained on one day only, gets no change entry.
        if (first == days.end() || first->day == latest->day) {
            continue;
        }
        // The change is in percentage points, e.g. 0.62 then 0.80 gives 18 and "+18". A negative
        // change keeps its own minus sign, and zero shows "0".
        const long points =
            std::lround((latest->modes[m].accuracy() - first->modes[m].accuracy()) * 100);
        changes << toQString(texts::kProgressChangeMode)
                       .arg(modeName(static_cast<CharMode>(m)),
                            (points > 0 ? QStringLiteral("+") : QString()) +
                                QString::number(points));
    }
    if (!changes.isEmpty()) {
        text += toQString(texts::kProgressChange) + QLatin1Char(' ') +
                changes.join(toQString(texts::kListSeparator)) + QStringLiteral("。");
    }
    return text;
}

QString serialSummary(CharMode mode, int digitCount, Direction direction,
                      const SerialPositionCurve& curve) {
    const QString name = modeName(mode);
    const QString digits = QString::number(digitCount);
    const QString which = directionName(direction);
    if (curve.answers == 0) {
        return toQString(texts::kSerialNone).arg(name, digits, which);
    }
    // Both start at position 1 and move only on a strict improvement, so ties go to the earliest
    // position. Positions run from 1 to digitCount.
    int most = 1;
    int least = 1;
    for (int p = 1; p <= digitCount; ++p) {
        if (curve.wrongShare(p) > curve.wrongShare(most)) {
            most = p;
        }
        if (curve.wrongShare(p) < curve.wrongShare(least)) {
            least = p;
        }
    }
    // If even the worst position has a share of 0, no position was ever wrong.
    if (curve.wrongShare(most) == 0) {
        return toQString(texts::kSerialNoneWrong).arg(name, digits, which, count(curve.answers));
    }
    return toQString(texts::kSerialSummary)
        .arg(name, digits, which, count(curve.answers), QString::number(most),
             percentText(curve.wrongShare(most)), QString::number(least),
             percentText(curve.wrongShare(least)));
}

QString displaySummary(const DisplayTimeHistogram& histogram, qint64 unmeasured) {
    QString text;
    if (histogram.measured == 0) {
        text = toQString(texts::kDisplayNone);
    } else {
        text = toQString(texts::kDisplaySummary)
                   .arg(count(histogram.measured), signedMsText(histogram.medianMs),
                        signedMsText(histogram.lowestMs), signedMsText(histogram.highestMs),
                        percentText(histogram.withinOneMsShare));
    }
    // The unmeasured count is appended whether or not any display was measured.
    if (unmeasured > 0) {
        text += toQString(texts::kDisplayUnmeasured).arg(count(unmeasured));
    }
    return text;
}

QString latestSummary(int shown, qint64 total) {
    // A total of zero gives the no-answers text even when shown is nonzero.
    if (total == 0) {
        return toQString(texts::kNoAnswers);
    }
    return toQString(texts::kLatestSummary).arg(count(shown), count(total));
}

// Positions are 1-based indexes into marks. Marks of other kinds add nothing, so an empty vector
// or one without faults gives the all-right text.
QString marksDescription(const std::vector<MarkedCharacter>& marks) {
    QStringList parts;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const MarkedCharacter::Kind kind = marks[i].kind;
        if (kind == MarkedCharacter::Kind::Wrong) {
            parts << toQString(texts::kWrongAt).arg(position);
        } else if (kind == MarkedCharacter::Kind::Missing || kind == MarkedCharacter::Kind::Extra) {
            // Missing and extra characters only come at the end, all of one kind.
            parts << toQString(kind == MarkedCharacter::Kind::Missing ? texts::kMissingFrom
                                                                      : texts::kExtraFrom)
                         .arg(position);
            // The first missing or extra mark ends the scan, so it is reported once as the start
            // of the run.
            break;
        }
    }
    return parts.isEmpty() ? toQString(texts::kAllRight)
                           : parts.join(toQString(texts::kListSeparator));
}

}  // namespace rp::journal
