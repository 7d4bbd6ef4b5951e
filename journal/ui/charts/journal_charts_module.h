#pragma once

// The chart module's root object (a Qt plugin), declared here so that its meta-object code is
// built apart from the sources.

#include <QObject>

#include "journal/ui/journal_charts.h"

namespace rp::journal {

class JournalChartsModule final : public QObject, public JournalChartsFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RP_JOURNAL_CHARTS_IID)
    Q_INTERFACES(rp::journal::JournalChartsFactory)

  public:
    std::unique_ptr<JournalCharts> create(const ChartLook& look, QWidget* parent) override;
};

}  // namespace rp::journal
