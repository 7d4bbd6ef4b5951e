// The journal window's controls at their places, their names and their explanations.

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_window_controls.h"
#include "journal/ui/journal_window_names.h"
#include "journal/ui/journal_window_texts.h"
#include "platform/qt/qt_text.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"
#include "widgets/twips.h"

namespace rp::journal {
namespace {

namespace names = rp::names::journal_window;
namespace texts = rp::texts::journal_window;
using designed::Twips;

// White, for text the window fills in itself such as the summaries; captions, the status line and
// the range dash use the dimmer kCaptionColour.
const QColor kText(255, 255, 255);
const QColor kCaptionColour(224, 224, 224);
// The dark window makes Fusion's check boxes hard to see; their box gets a lighter ground.
const QColor kCheckBoxGround(72, 80, 136);

QFont windowFont() { return fonts::gothic(9); }

// Sets the accessible name and hands the same pointer back, so the call can wrap the expression
// that creates a widget and its result can go straight into a Controls field.
template <class Widget>
Widget* accessible(Widget* widget, std::string_view name) {
    widget->setAccessibleName(toQString(name));
    return widget;
}

// A caption beside a chooser, centred on the chooser's line by the layout.
QLabel* caption(QWidget* parent, const char* name, std::string_view text) {
    return designed::label(parent, name, text, Twips{}, windowFont(), kCaptionColour);
}

// The text under a chart: wraps, can be selected and copied.
QLabel* summaryLabel(QWidget* parent, const char* name) {
    // Starts without text. The minimum height of 540 twips keeps its space in the page while it is
    // empty, so a chart with a stretch factor above it cannot take that height.
    QLabel* label = designed::label(parent, name, {}, Twips{}, windowFont(), kText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumHeight(twipsToPx(540));
    return label;
}

QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view text, Twips place) {
    // The accessible name is the visible text. Only the Base role is replaced, so the text beside
    // the box keeps the window's colours.
    QCheckBox* box = accessible(designed::checkBox(parent, name, text, place, windowFont()), text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, kCheckBoxGround);
    box->setPalette(palette);
    return box;
}

QDateEdit* dateEdit(QWidget* parent, const char* name, std::string_view accessibleName,
                    Twips place) {
    // The dates show as year/month/day with a calendar pop-up; each edit is created disabled, so
    // neither date can be changed until other code enables it.
    auto* edit = accessible(designed::named(new QDateEdit(parent), name), accessibleName);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setEnabled(false);
    edit->setGeometry(place.pixels());
    return edit;
}

QComboBox* chooser(QWidget* parent, const char* name, std::string_view accessibleName) {
    // The caption beside a chooser is a separate label that is not tied to it, so the chooser
    // carries its own accessible name.
    return accessible(designed::named(new QComboBox(parent), name), accessibleName);
}

}  // namespace

void JournalWindow::buildControls() {
    // The Twips values read as left, top, width and height: the status line ends at 150+500 = 650
    // down, above the tabs, which start at 720.
    c_->status =
        accessible(designed::label(this, names::kStatusLine, {}, Twips{240, 150, 12120, 500},
                                   windowFont(), kCaptionColour),
                   texts::kStatusName);
    c_->status->setWordWrap(true);

    c_->tabs = accessible(designed::named(new QTabWidget(this), names::kTabs), texts::kTabsName);
    c_->tabs->setGeometry(Twips{240, 720, 12120, 8040}.pixels());
    // The order of these calls fixes the tab indexes: progress 0, serial position 1, display time
    // 2, latest answers 3.
    c_->tabs->addTab(buildProgressPage(), toQString(texts::kProgressPage));
    c_->tabs->addTab(buildSerialPage(), toQString(texts::kSerialPage));
    c_->tabs->addTab(buildDisplayPage(), toQString(texts::kDisplayPage));
    c_->tabs->addTab(buildLatestPage(), toQString(texts::kLatestPage));

    // The bottom row runs left to right without overlap, from 240 up to the close button ending at
    // 11400+960 = 12360, the tabs' right edge (240+12120).
    c_->recording =
        checkBox(this, names::kRecordingBox, texts::kRecording, Twips{240, 8940, 1560, 375});
    // Buttons are 345 twips tall at 8955 and check boxes 375 tall at 8940, so both are centred on
    // 9127.5 and share one line.
    c_->clear = designed::button(this, names::kClearButton, texts::kClear,
                                 Twips{1860, 8955, 1860, 345}, windowFont());
    c_->range = checkBox(this, names::kRangeBox, texts::kRange, Twips{4140, 8940, 1620, 375});
    c_->rangeFrom =
        dateEdit(this, names::kRangeFrom, texts::kRangeFromName, Twips{5760, 8940, 1740, 375});
    designed::label(this, names::kRangeDash, texts::kRangeDash, Twips{7560, 8970, 240, 330},
                    windowFont(), kCaptionColour)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c_->rangeTo =
        dateEdit(this, names::kRangeTo, texts::kRangeToName, Twips{7860, 8940, 1740, 375});
    c_->exportCsv = designed::button(this, names::kExportButton, texts::kExport,
                                     Twips{9720, 8955, 1560, 345}, windowFont());
    c_->close = designed::button(this, names::kCloseButton, texts::kClose,
                                 Twips{11400, 8955, 960, 345}, windowFont());
    // As the dialog's default button, close is pressed by Enter when no other button has the
    // focus.
    c_->close->setDefault(true);
}

QWidget* JournalWindow::chartOrNotice(QWidget* chart, const char* name,
                                      std::string_view accessibleName, QWidget* page) {
    // A chart from the module is moved onto the page, so the page owns it and deletes it with
    // itself; it then gets its object and accessible names.
    if (chart != nullptr) {
        chart->setParent(page);
        return accessible(designed::named(chart, name), accessibleName);
    }
    // Without a chart, a wrapped, centred label shows kChartsMissing with chartsError_ as its %1,
    // and it is returned in the chart's place, so the Controls field and its hover help point at
    // the notice.
    auto* notice = new QLabel(toQString(texts::kChartsMissing).arg(chartsError_), page);
    // The notice's object name is the chart's plus the suffix, so journalProgressChart becomes
    // journalProgressChartMissing.
    notice->setObjectName(QString::fromLatin1(name) +
                          QString::fromLatin1(names::kChartMissingSuffix));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    return notice;
}

QWidget* JournalWindow::buildProgressPage() {
    auto* page = designed::named(new QWidget, names::kProgressPage);
    auto* layout = new QVBoxLayout(page);
    // charts_ is null when the module could not be loaded; each page then gets a notice from
    // chartOrNotice instead.
    c_->progressChart = chartOrNotice(charts_ ? charts_->progressChart() : nullptr,
                                      names::kProgressChart, texts::kProgressChartName, page);
    c_->longestChart = chartOrNotice(charts_ ? charts_->longestChart() : nullptr,
                                     names::kLongestChart, texts::kLongestChartName, page);
    c_->progressSummary = summaryLabel(page, names::kProgressSummary);
    // Stretch factors 5 and 4 split the spare height between the two charts in that ratio; the
    // summary, with none, keeps its own height below them.
    layout->addWidget(c_->progressChart, 5);
    layout->addWidget(c_->longestChart, 4);
    layout->addWidget(c_->progressSummary);
    return page;
}

QWidget* JournalWindow::buildSerialPage() {
    auto* page = designed::named(new QWidget, names::kSerialPage);
    auto* layout = new QVBoxLayout(page);
    auto* choosers = new QHBoxLayout;
    // Items follow texts::kModes, so a chooser index is a position in that array.
    c_->serialMode = chooser(page, names::kSerialMode, texts::kModeCaption);
    for (const std::string_view mode : texts::kModes) {
        c_->serialMode->addItem(toQString(mode));
    }
    // Left empty here; with no items to size it from, the minimum width keeps it from collapsing.
    c_->serialDigits = chooser(page, names::kSerialDigits, texts::kDigitsCaption);
    c_->serialDigits->setMinimumWidth(twipsToPx(1800));
    c_->serialDirection = chooser(page, names::kSerialDirection, texts::kDirectionCaption);
    for (const std::string_view direction : texts::kDirections) {
        c_->serialDirection->addItem(toQString(direction));
    }
    // Adds one caption, centred on the line, and its chooser; the pairs are spaced 240 twips apart
    // and the final stretch keeps the row packed at the left.
    const auto add = [&](const char* captionName, std::string_view text, QComboBox* box) {
        choosers->addWidget(caption(page, captionName, text), 0, Qt::AlignVCenter);
        choosers->addWidget(box);
    };
    add(names::kSerialModeCaption, texts::kModeCaption, c_->serialMode);
    choosers->addSpacing(twipsToPx(240));
    add(names::kSerialDigitsCaption, texts::kDigitsCaption, c_->serialDigits);
    choosers->addSpacing(twipsToPx(240));
    add(names::kSerialDirectionCaption, texts::kDirectionCaption, c_->serialDirection);
    choosers->addStretch(1);
    layout->addLayout(choosers);
    c_->serialChart = chartOrNotice(charts_ ? charts_->serialChart() : nullptr, names::kSerialChart,
                                    texts::kSerialChartName, page);
    c_->serialSummary = summaryLabel(page, names::kSerialSummary);
    layout->addWidget(c_->serialChart, 1);
    layout->addWidget(c_->serialSummary);
    return page;
}

QWidget* JournalWindow::buildDisplayPage() {
    auto* page = designed::named(new QWidget, names::kDisplayPage);
    auto* layout = new QVBoxLayout(page);
    c_->displayChart = chartOrNotice(charts_ ? charts_->displayChart() : nullptr,
                                     names::kDisplayChart, texts::kDisplayChartName, page);
    c_->displaySummary = summaryLabel(page, names::kDisplaySummary);
    layout->addWidget(c_->displayChart, 1);
    layout->addWidget(c_->displaySummary);
    return page;
}

QWidget* JournalWindow::buildLatestPage() {
    auto* page = designed::named(new QWidget, names::kLatestPage);
    auto* layout = new QVBoxLayout(page);
    c_->latest = accessible(designed::named(new LatestAnswersTable(page), names::kLatestTable),
                            texts::kLatestName);
    c_->latestSummary = summaryLabel(page, names::kLatestSummary);
    layout->addWidget(c_->latest, 1);
    layout->addWidget(c_->latestSummary);
    return page;
}

void JournalWindow::explainControls() {
    // HoverHelp is parented to the window; this must run after buildControls, since it reads every
    // widget pointer from c_.
    hover_ = new HoverHelp(services_.help, this);
    const auto explain = [this](QWidget* widget, HelpId id) { hover_->explain(widget, id); };
    explain(c_->status, HelpId::JournalStatus);
    // The help goes on the tab bar, not the whole tab widget, so the widgets on the pages keep
    // their own help.
    explain(c_->tabs->tabBar(), HelpId::JournalTabs);
    // Both progress charts and their summary share one help entry, as do each chart and summary
    // below and the range box with its two dates.
    explain(c_->progressChart, HelpId::JournalProgress);
    explain(c_->longestChart, HelpId::JournalProgress);
    explain(c_->progressSummary, HelpId::JournalProgress);
    explain(c_->serialMode, HelpId::JournalSerialMode);
    explain(c_->serialDigits, HelpId::JournalSerialDigits);
    explain(c_->serialDirection, HelpId::JournalSerialDirection);
    explain(c_->serialChart, HelpId::JournalSerialPosition);
    explain(c_->serialSummary, HelpId::JournalSerialPosition);
    explain(c_->displayChart, HelpId::JournalDisplayTime);
    explain(c_->displaySummary, HelpId::JournalDisplayTime);
    explain(c_->latest, HelpId::JournalLatest);
    explain(c_->latestSummary, HelpId::JournalLatest);
    explain(c_->recording, HelpId::JournalRecording);
    explain(c_->clear, HelpId::JournalClear);
    explain(c_->range, HelpId::JournalExportRange);
    explain(c_->rangeFrom, HelpId::JournalExportRange);
    explain(c_->rangeTo, HelpId::JournalExportRange);
    explain(c_->exportCsv, HelpId::JournalExport);
    explain(c_->close, HelpId::JournalClose);
}

}  // namespace rp::journal
