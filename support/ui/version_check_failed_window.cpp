#include "support/ui/version_check_failed_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "support/support_texts.h"
#include "support/ui/controls.h"

namespace rp {

namespace txt = support_text;

VersionCheckFailedWindow::VersionCheckFailedWindow(SupportServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    setObjectName(QStringLiteral("Form11"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(controls::qtext(txt::kVersionCheckFailedCaption));

    QLabel* label1 = controls::label(this, "Label1", txt::kVersionCheckFailedText, true);
    QPushButton* command1 = controls::button(this, "Command1", txt::kShowSiteButton);
    command1->setMinimumWidth(120);
    connect(command1, &QPushButton::clicked, this,
            [this] { services_.shell.open(services_.settings.supportPageAddress()); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addWidget(label1);
    layout->addLayout(buttons);
    controls::fitToWidth(this, 460);
}

}  // namespace rp
