// The journal window's charts, drawn with Qt Charts. Built as a module of its own that the
// window loads when it is first made, so Qt Charts costs the program nothing at start-up.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QObject>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_texts.h"

namespace rp::journal {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QString modeName(std::size_t mode) { return u8(texts::kModes[mode]); }

QString shortDay(DayNumber day) {
    return QStringLiteral("%1/%2").arg(dayMonth(day)).arg(dayOfMonth(day));
}

QString signedMs(double ms) {
    const double rounded = std::round(ms * 10) / 10;
    return (rounded > 0 ? QStringLiteral("+") : QString()) + QString::number(rounded, 'f', 1);
}

class ChartSet final : public JournalCharts {
  public:
    ChartSet(const ChartLook& look, QWidget* parent)
        : look_(look),
          progress_(makeView(parent)),
          longest_(makeView(parent)),
          serial_(makeView(parent)),
          display_(makeView(parent)) {}

    QWidget* progressChart() override { return progress_; }
    QWidget* longestChart() override { return longest_; }
    QWidget* serialChart() override { return serial_; }
    QWidget* displayChart() override { return display_; }

    void showProgress(const std::vector<DayProgress>& all) override {
        const std::size_t first = all.size() > kChartDays ? all.size() - kChartDays : 0;
        const std::vector<DayProgress> days(all.begin() + static_cast<std::ptrdiff_t>(first),
                                            all.end());
        QStringList categories;
        for (const DayProgress& day : days) {
            categories << shortDay(day.day);
        }

        QChart* chart = emptied(progress_);
        auto* x = categoryAxis(categories);
        auto* accuracy = valueAxis(u8(texts::kAccuracyAxis), 0, 100);
        std::int64_t mostAnswers = 1;
        auto* bars = new QBarSeries;
        std::array<QLineSeries*, kCharModeCount> lines{};
        for (std::size_t m = 0; m < kCharModeCount; ++m) {
            auto* set = new QBarSet(u8(texts::kAnswersSeries).arg(modeName(m)));
            QColor fill = look_.modeColours[m];
            fill.setAlpha(110);
            set->setColor(fill);
            set->setBorderColor(fill);
            set->setLabelColor(look_.text);
            lines[m] = new QLineSeries;
            lines[m]->setName(u8(texts::kAccuracySeries).arg(modeName(m)));
            lines[m]->setColor(look_.modeColours[m]);
            lines[m]->setPointsVisible(true);
            for (std::size_t d = 0; d < days.size(); ++d) {
                const ModeProgress& mode = days[d].modes[m];
                set->append(static_cast<qreal>(mode.answers));
                mostAnswers = std::max(mostAnswers, mode.answers);
                if (mode.answers > 0) {
                    lines[m]->append(static_cast<qreal>(d), mode.accuracy() * 100);
                }
            }
            bars->append(set);
        }
        auto* answers = valueAxis(u8(texts::kAnswersAxis), 0, static_cast<double>(mostAnswers));
        answers->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(accuracy, Qt::AlignLeft);
        chart->addAxis(answers, Qt::AlignRight);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(answers);
        for (QLineSeries* line : lines) {
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(accuracy);
        }

        QChart* longestChart = emptied(longest_);
        auto* x2 = categoryAxis(categories);
        int longestSeen = 10;
        std::array<QLineSeries*, kCharModeCount> longest{};
        for (std::size_t m = 0; m < kCharModeCount; ++m) {
            longest[m] = new QLineSeries;
            longest[m]->setName(modeName(m));
            longest[m]->setColor(look_.modeColours[m]);
            longest[m]->setPointsVisible(true);
            for (std::size_t d = 0; d < days.size(); ++d) {
                const int length = days[d].modes[m].longestCorrect;
                if (length > 0) {
                    longest[m]->append(static_cast<qreal>(d), length);
                    longestSeen = std::max(longestSeen, length);
                }
            }
        }
        auto* digits = valueAxis(u8(texts::kLongestAxis), 0, longestSeen);
        digits->applyNiceNumbers();
        longestChart->addAxis(x2, Qt::AlignBottom);
        longestChart->addAxis(digits, Qt::AlignLeft);
        for (QLineSeries* line : longest) {
            longestChart->addSeries(line);
            line->attachAxis(x2);
            line->attachAxis(digits);
        }
    }

    void showSerialPosition(const SerialPositionCurve& curve) override {
        QChart* chart = emptied(serial_);
        QStringList categories;
        auto* set = new QBarSet(u8(texts::kWrongShareSeries));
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
        x->setTitleText(u8(texts::kPositionAxis));
        auto* y = valueAxis(u8(texts::kWrongShareAxis), 0, std::min(100.0, highest));
        y->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        chart->legend()->hide();
    }

    void showDisplayTimes(const DisplayTimeHistogram& histogram) override {
        QChart* chart = emptied(display_);
        QStringList categories;
        auto* set = new QBarSet(u8(texts::kCountSeries));
        QColor fill = look_.modeColours[0];
        set->setColor(fill);
        set->setBorderColor(fill);
        std::int64_t highest = 1;
        for (std::size_t i = 0; i < histogram.bars.size(); ++i) {
            const HistogramBar& bar = histogram.bars[i];
            QString label = signedMs(bar.fromMs);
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
        bars->setBarWidth(0.95);
        auto* x = categoryAxis(categories);
        x->setTitleText(u8(texts::kDifferenceAxis));
        auto* y = valueAxis(u8(texts::kCountAxis), 0, static_cast<double>(highest));
        y->applyNiceNumbers();
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        chart->addSeries(bars);
        bars->attachAxis(x);
        bars->attachAxis(y);
        chart->legend()->hide();
    }

  private:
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

    static QChart* emptied(QChartView* view) {
        QChart* chart = view->chart();
        chart->removeAllSeries();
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

class JournalChartsModule final : public QObject, public JournalChartsFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RP_JOURNAL_CHARTS_IID)
    Q_INTERFACES(rp::journal::JournalChartsFactory)

  public:
    std::unique_ptr<JournalCharts> create(const ChartLook& look, QWidget* parent) override {
        return std::make_unique<ChartSet>(look, parent);
    }
};

}  // namespace rp::journal

#include "journal_charts_module.moc"
