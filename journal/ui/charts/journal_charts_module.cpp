// The journal window's charts, drawn with Qt Charts. Built as a module of its own that the
// window loads when it is first made, so Qt Charts costs the program nothing at start-up.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QObject>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "journal/ui/charts/journal_charts_module.h"
#include "journal/ui/journal_window_texts.h"
#include "platform/qt/qt_text.h"

namespace rp::journal {
namespace {

namespace texts = rp::texts::journal_window;

// Indexes texts::kModes directly, so mode must lie in 0..kCharModeCount-1, as every caller here
// passes.
QString modeName(std::size_t mode) { return toQString(texts::kModes[mode]); }

// Above this many days on the axis, line series hide their per-day point marks (see line).
constexpr std::size_t kMarkedDays = 60;

// Rounds to one decimal and adds '+' only above zero: 12.34 gives "+12.3", -5.06 gives "-5.1", and
// 0.04 gives "0.0".
QString signedMs(double ms) {
    const double rounded = std::round(ms * 10) / 10;
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'f', 1);
}

class ChartSet final : public JournalCharts {
  public:
    // look_ is declared before the views, so it is set before makeView reads its colours and font.
    // Each view gets its own empty chart once, and the show methods only refill it.
    ChartSet(const ChartLook& look, QWidget* parent)
        : look_(look),
          progress_(makeView(parent)),
          longest_(makeView(parent)),
          serial_(makeView(parent)),
          display_(makeView(parent)) {}

    // Each view was created with the parent given at construction, so when that parent is non-null
    // it owns and deletes them.
    QWidget* progressChart() override { return progress_; }
    QWidget* longestChart() override { return longest_; }
    QWidget* serialChart() override { return serial_; }
    QWidget* displayChart() override { return display_; }

    // Redraws two charts from the same days: progress, with per-mode accuracy on the left axis and
    // answer counts on the right, and longest, with each mode's longest correct run.
    void showProgress(const std::vector<DayProgress>& days) override {
        // Days on a time axis, so that weeks or months of training stay readable.
        QChart* chart = emptied(progress_);
        auto* accuracy = valueAxis(toQString(texts::kAccuracyAxis), 0, 100);
        // Starts at 1 so the answers axis never gets a zero-height range when no day has answers.
        std::int64_t mostAnswers = 1;
        std::array<QLineSeries*, kCharModeCount> rates{};
        std::array<QLineSeries*, kCharModeCount> counts{};
        for (std::size_t m = 0; m < kCharModeCount; ++m) {
            rates[m] =
                line(toQString(texts::kAccuracySeries).arg(modeName(m)), m, Qt::SolidLine, days);
            counts[m] =
                line(toQString(texts::kAnswersSeries).arg(modeName(m)), m, Qt::DotLine, days);
            counts[m]->setPointsVisible(false);
            for (const DayProgress& day : days) {
                const ModeProgress& mode = day.modes[m];
                // A day with no answers gets no accuracy point, so the line skips it rather than
                // dropping to 0 %, while the count series still plots 0 for it.
                if (mode.answers > 0) {
                    rates[m]->append(dayPoint(day.day), mode.accuracy() * 100);
                }
                counts[m]->append(dayPoint(day.day), static_cast<qreal>(mode.answers));
                mostAnswers = std::max(mostAnswers, mode.answers);
            }
        }
        auto* answers =
            valueAxis(toQString(texts::kAnswersAxis), 0, static_cast<double>(mostAnswers));
        answers->applyNiceNumbers();
        // An axis belongs to one chart, so the longest chart below builds its own x2.
        auto* x = dayAxis(days);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(accuracy, Qt::AlignLeft);
        chart->addAxis(answers, Qt::AlignRight);
        // Series are attached only after all axes are added, since attachAxis binds to axes
        // already in the chart.
        for (std::size_t m = 0; m < kCharModeCount; ++m) {
            attach(chart, rates[m], x, accuracy);
            attach(chart, counts[m], x, answers);
        }

        QChart* longestChart = emptied(longest_);
        // Starts at 10 so short runs still get a readable scale. The axis tops at longestSeen + 1,
        // so a best of 14 gives 0..15 before nice numbers are applied.
        int longestSeen = 10;
        std::array<QLineSeries*, kCharModeCount> longest{};
        for (std::size_t m = 0; m < kCharModeCount; ++m) {
            longest[m] = line(modeName(m), m, Qt::SolidLine, days);
            for (const DayProgress& day : days) {
                const int length = day.modes[m].longestCorrect;
                // Zero means no correct run that day, and it is left out rather than drawn at the
                // bottom.
                if (length > 0) {
                    longest[m]->append(dayPoint(day.day), length);
                    longestSeen = std::max(longestSeen, length);
                }
            }
        }
        auto* digits = valueAxis(toQString(texts::kLongestAxis), 0, longestSeen + 1);
        digits->applyNiceNumbers();
        auto* x2 = dayAxis(days);
        longestChart->addAxis(x2, Qt::AlignBottom);
        longestChart->addAxis(digits, Qt::AlignLeft);
        for (QLineSeries* series : longest) {
            attach(longestChart, series, x2, digits);
        }
    }

    // One bar per digit position 1..digitCount shows the wrong share in percent. The y axis
    // reaches the highest bar, but at least 10 and at most 100.
    void showSerialPosition(const SerialPositionCurve& curve) override {
        QChart* chart = emptied(serial_);
        QStringList categories;
        auto* set = new QBarSet(toQString(texts::kWrongShareSeries));
        set->setColor(look_.barColour);
        set->setBorderColor(look_.barColour);
        double highest = 10;
        for (int p = 1; p <= curve.digitCount; ++p) {
            categories << QString::number(p);
            set->append(curve.wrongShare(p) * 100);
            highest = std::max(highest, curve.wrongShare(p) * 100);
        }
        auto* bars = new QBarSeries;
        bars->append(set);
        auto* x = categoryAxis(categories);
        x->setTitleText(toQString(texts::kPositionAxis));
        auto* y = valueAxis(toQString(texts::kWrongShareAxis), 0, std::min(100.0, highest));
        y->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        // A single series needs no legend, and emptied() shows it again on the next redraw.
        chart->legend()->hide();
    }

    void showDisplayTimes(const DisplayTimeHistogram& histogram) override {
        QChart* chart = emptied(display_);
        QStringList categories;
        auto* set = new QBarSet(toQString(texts::kCountSeries));
        QColor fill = look_.modeColours[0];
        set->setColor(fill);
        set->setBorderColor(fill);
        std::int64_t highest = 1;
        for (std::size_t i = 0; i < histogram.bars.size(); ++i) {
            const HistogramBar& bar = histogram.bars[i];
            QString label = signedMs(bar.fromMs);
            // A first bar that holds everything lower is labelled by its upper edge with ≤, and a
            // last bar that holds everything higher gets ≥ before its lower edge: -20..-10 reads
            // ≤-10.0 and a last bar from 30 reads ≥+30.0. A lone bar with both flags gets only ≤.
            if (i == 0 && histogram.firstBarHoldsLower) {
                label = QStringLiteral("≤") + signedMs(bar.toMs);
            } else if (i + 1 == histogram.bars.size() && histogram.lastBarHoldsHigher) {
                label = QStringLiteral("≥") + label;
            }
            categories << label;
            set->append(static_cast<qreal>(bar.count));
            highest = std::max(highest, bar.count);
        }
        auto* bars = new QBarSeries;
        bars->append(set);
        // Bars nearly fill their category, so the histogram reads as adjacent bins.
        bars->setBarWidth(0.95);
        auto* x = categoryAxis(categories);
        x->setTitleText(toQString(texts::kDifferenceAxis));
        auto* y = valueAxis(toQString(texts::kCountAxis), 0, static_cast<double>(highest));
        y->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        chart->legend()->hide();
    }

  private:
    // Noon of the day, clear of any change of clock in the night.
    static qreal dayPoint(DayNumber day) {
        return static_cast<qreal>(
            QDateTime(QDate(dayYear(day), dayMonth(day), dayOfMonth(day)), QTime(12, 0))
                .toMSecsSinceEpoch());
    }

    QDateTimeAxis* dayAxis(const std::vector<DayProgress>& days) const {
        auto* axis = new QDateTimeAxis;
        axis->setFormat(QStringLiteral("M/d"));
        constexpr qreal kDay = 24.0 * 3600 * 1000;
        // The range reaches half a day beyond the first and last noon, so edge points sit off the
        // plot border. An empty list gives a one-day range centred on the epoch.
        const qreal first = days.empty() ? 0 : dayPoint(days.front().day);
        const qreal last = days.empty() ? 0 : dayPoint(days.back().day);
        axis->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(first - kDay / 2)),
                       QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(last + kDay / 2)));
        // One tick per day plus one, kept between 2 and 8: 3 days give 4 ticks, and 30 days give
        // 8.
        axis->setTickCount(std::clamp(static_cast<int>(days.size()) + 1, 2, 8));
        style(axis);
        return axis;
    }

    QLineSeries* line(const QString& name, std::size_t mode, Qt::PenStyle style,
                      const std::vector<DayProgress>& days) const {
        auto* series = new QLineSeries;
        series->setName(name);
        QPen pen(look_.modeColours[mode]);
        // Solid accuracy lines are drawn heavier than dotted count lines, so the two can be told
        // apart in the same mode colour.
        pen.setWidthF(style == Qt::SolidLine ? 2 : 1.5);
        pen.setStyle(style);
        series->setPen(pen);
        // Marks on each day while there are few enough to tell apart.
        series->setPointsVisible(days.size() <= kMarkedDays);
        return series;
    }

    // The series has to be in the chart before attachAxis can bind it to the axes.
    static void attach(QChart* chart, QLineSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }

    // The chart background is turned off and the view's frame, brush and style sheet are cleared,
    // so the window's background shows through and only the plot area is filled. No animation, so
    // each redraw appears at once.
    QChartView* makeView(QWidget* parent) {
        auto* chart = new QChart;
        chart->setBackgroundVisible(false);
        chart->setPlotAreaBackgroundBrush(look_.plotBackground);
        chart->setPlotAreaBackgroundVisible(true);
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setMargins(QMargins(2, 2, 2, 2));
        chart->legend()->setLabelColor(look_.text);
        chart->legend()->setFont(look_.font);
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto* view = new QChartView(chart, parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setBackgroundBrush(Qt::NoBrush);
        view->setStyleSheet(QStringLiteral("background: transparent"));
        return view;
    }

    // Clears a chart before it is redrawn. removeAllSeries deletes the series, but removeAxis only
    // detaches an axis, so each axis is deleted here. The legend is shown again because the bar
    // charts hide theirs.
    static QChart* emptied(QChartView* view) {
        QChart* chart = view->chart();
        chart->removeAllSeries();
        // axes() returns its list by value, so removing axes does not disturb the loop.
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        chart->legend()->show();
        return chart;
    }

    void style(QAbstractAxis* axis) const {
        axis->setLabelsColor(look_.dimText);
        axis->setLabelsFont(look_.font);
        axis->setTitleBrush(look_.text);
        axis->setTitleFont(look_.font);
        axis->setGridLineColor(look_.grid);
        axis->setLinePenColor(look_.grid);
    }

    QBarCategoryAxis* categoryAxis(const QStringList& categories) const {
        auto* axis = new QBarCategoryAxis;
        axis->append(categories);
        style(axis);
        return axis;
    }

    QValueAxis* valueAxis(const QString& title, double from, double to) const {
        auto* axis = new QValueAxis;
        axis->setRange(from, to);
        axis->setTitleText(title);
        // Labels are whole numbers, since every value axis here shows counts, percentages or run
        // lengths.
        axis->setLabelFormat(QStringLiteral("%d"));
        style(axis);
        return axis;
    }

    ChartLook look_;
    QChartView* progress_;
    QChartView* longest_;
    QChartView* serial_;
    QChartView* display_;
};

}  // namespace

// Each call builds a fresh set of four chart views under parent. The caller owns the returned
// object, while the views belong to parent when it is non-null.
std::unique_ptr<JournalCharts> JournalChartsModule::create(const ChartLook& look, QWidget* parent) {
    return std::make_unique<ChartSet>(look, parent);
}

}  // namespace rp::journal
