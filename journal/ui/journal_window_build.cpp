// The journal window's controls at their places, their names and their explanations.

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_texts.h"
#include "journal/ui/journal_window_controls.h"
#include "journal/ui/journal_window_names.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"
#include "widgets/twips.h"

namespace rp::journal {
namespace {

const QColor kCaptionColour(224, 224, 224);

QString u8(const char* text) { return QString::fromUtf8(text); }

template <class Widget>
Widget* named(Widget* widget, const char* name, const QString& accessibleName = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!accessibleName.isEmpty()) {
        widget->setAccessibleName(accessibleName);
    }
    return widget;
}

QLabel* summaryLabel(const char* name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumHeight(twipsToPx(540));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* caption(const char* name, const char* text, QWidget* parent) {
    auto* label = named(new QLabel(u8(text), parent), name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCaptionColour);
    label->setPalette(palette);
    return label;
}

// The dark window makes Fusion's check boxes hard to see; their box gets a lighter ground.
QCheckBox* checkBox(const char* name, const char* text, QWidget* parent) {
    auto* box = named(new QCheckBox(u8(text), parent), name, u8(text));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(72, 80, 136));
    box->setPalette(palette);
    return box;
}

QDateEdit* dateEdit(const char* name, const char* accessibleName, QWidget* parent) {
    auto* edit = named(new QDateEdit(parent), name, u8(accessibleName));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setEnabled(false);
    return edit;
}

}  // namespace

void JournalWindow::buildControls() {
    c_->status = named(new QLabel(this), names::kStatusLine, u8(texts::kStatusName));
    c_->status->setWordWrap(true);
    c_->status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c_->status->setGeometry(twipsRect(240, 150, 12120, 500));
    QPalette statusPalette = c_->status->palette();
    statusPalette.setColor(QPalette::WindowText, kCaptionColour);
    c_->status->setPalette(statusPalette);

    c_->tabs = named(new QTabWidget(this), names::kTabs, u8(texts::kTabsName));
    c_->tabs->setGeometry(twipsRect(240, 720, 12120, 8040));
    c_->tabs->addTab(buildProgressPage(), u8(texts::kProgressPage));
    c_->tabs->addTab(buildSerialPage(), u8(texts::kSerialPage));
    c_->tabs->addTab(buildDisplayPage(), u8(texts::kDisplayPage));
    c_->tabs->addTab(buildLatestPage(), u8(texts::kLatestPage));

    c_->recording = checkBox(names::kRecordingBox, texts::kRecording, this);
    c_->recording->setGeometry(twipsRect(240, 8940, 1560, 375));
    c_->clear =
        named(new QPushButton(u8(texts::kClear), this), names::kClearButton, u8(texts::kClear));
    c_->clear->setAutoDefault(false);
    c_->clear->setGeometry(twipsRect(1860, 8955, 1860, 345));
    c_->range = checkBox(names::kRangeBox, texts::kRange, this);
    c_->range->setGeometry(twipsRect(4140, 8940, 1620, 375));
    c_->rangeFrom = dateEdit(names::kRangeFrom, texts::kRangeFromName, this);
    c_->rangeFrom->setGeometry(twipsRect(5760, 8940, 1740, 375));
    caption(names::kRangeDash, texts::kRangeDash, this)
        ->setGeometry(twipsRect(7560, 8970, 240, 330));
    c_->rangeTo = dateEdit(names::kRangeTo, texts::kRangeToName, this);
    c_->rangeTo->setGeometry(twipsRect(7860, 8940, 1740, 375));
    c_->exportCsv =
        named(new QPushButton(u8(texts::kExport), this), names::kExportButton, u8(texts::kExport));
    c_->exportCsv->setAutoDefault(false);
    c_->exportCsv->setGeometry(twipsRect(9720, 8955, 1560, 345));
    c_->close =
        named(new QPushButton(u8(texts::kClose), this), names::kCloseButton, u8(texts::kClose));
    c_->close->setDefault(true);
    c_->close->setGeometry(twipsRect(11400, 8955, 960, 345));
}

QWidget* JournalWindow::chartOrNotice(QWidget* chart, const char* name, const char* accessibleName,
                                      QWidget* page) {
    if (chart != nullptr) {
        chart->setParent(page);
        return named(chart, name, u8(accessibleName));
    }
    auto* notice = new QLabel(u8(texts::kChartsMissing).arg(chartsError_), page);
    notice->setObjectName(QString::fromLatin1(name) +
                          QString::fromLatin1(names::kChartMissingSuffix));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    return notice;
}

QWidget* JournalWindow::buildProgressPage() {
    auto* page = named(new QWidget, names::kProgressPage);
    auto* layout = new QVBoxLayout(page);
    c_->progressChart = chartOrNotice(charts_ ? charts_->progressChart() : nullptr,
                                      names::kProgressChart, texts::kProgressChartName, page);
    c_->longestChart = chartOrNotice(charts_ ? charts_->longestChart() : nullptr,
                                     names::kLongestChart, texts::kLongestChartName, page);
    c_->progressSummary = summaryLabel(names::kProgressSummary, page);
    layout->addWidget(c_->progressChart, 5);
    layout->addWidget(c_->longestChart, 4);
    layout->addWidget(c_->progressSummary);
    return page;
}

QWidget* JournalWindow::buildSerialPage() {
    auto* page = named(new QWidget, names::kSerialPage);
    auto* layout = new QVBoxLayout(page);
    auto* choosers = new QHBoxLayout;
    c_->serialMode = named(new QComboBox(page), names::kSerialMode, u8(texts::kModeCaption));
    for (const char* mode : texts::kModes) {
        c_->serialMode->addItem(u8(mode));
    }
    c_->serialDigits = named(new QComboBox(page), names::kSerialDigits, u8(texts::kDigitsCaption));
    c_->serialDigits->setMinimumWidth(twipsToPx(1800));
    c_->serialDirection =
        named(new QComboBox(page), names::kSerialDirection, u8(texts::kDirectionCaption));
    for (const char* direction : texts::kDirections) {
        c_->serialDirection->addItem(u8(direction));
    }
    choosers->addWidget(caption(names::kSerialModeCaption, texts::kModeCaption, page));
    choosers->addWidget(c_->serialMode);
    choosers->addSpacing(twipsToPx(240));
    choosers->addWidget(caption(names::kSerialDigitsCaption, texts::kDigitsCaption, page));
    choosers->addWidget(c_->serialDigits);
    choosers->addSpacing(twipsToPx(240));
    choosers->addWidget(caption(names::kSerialDirectionCaption, texts::kDirectionCaption, page));
    choosers->addWidget(c_->serialDirection);
    choosers->addStretch(1);
    layout->addLayout(choosers);
    c_->serialChart = chartOrNotice(charts_ ? charts_->serialChart() : nullptr, names::kSerialChart,
                                    texts::kSerialChartName, page);
    c_->serialSummary = summaryLabel(names::kSerialSummary, page);
    layout->addWidget(c_->serialChart, 1);
    layout->addWidget(c_->serialSummary);
    return page;
}

QWidget* JournalWindow::buildDisplayPage() {
    auto* page = named(new QWidget, names::kDisplayPage);
    auto* layout = new QVBoxLayout(page);
    c_->displayChart = chartOrNotice(charts_ ? charts_->displayChart() : nullptr,
                                     names::kDisplayChart, texts::kDisplayChartName, page);
    c_->displaySummary = summaryLabel(names::kDisplaySummary, page);
    layout->addWidget(c_->displayChart, 1);
    layout->addWidget(c_->displaySummary);
    return page;
}

QWidget* JournalWindow::buildLatestPage() {
    auto* page = named(new QWidget, names::kLatestPage);
    auto* layout = new QVBoxLayout(page);
    c_->latest = named(new LatestAnswersTable(page), names::kLatestTable, u8(texts::kLatestName));
    c_->latestSummary = summaryLabel(names::kLatestSummary, page);
    layout->addWidget(c_->latest, 1);
    layout->addWidget(c_->latestSummary);
    return page;
}

void JournalWindow::explainControls() {
    hover_ = new HoverHelp(services_.help, this);
    const auto explain = [this](QWidget* widget, HelpId id) { hover_->explain(widget, id); };
    explain(c_->status, HelpId::JournalStatus);
    explain(c_->tabs->tabBar(), HelpId::JournalTabs);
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
