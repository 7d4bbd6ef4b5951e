/*
 * Builds the window shown after a failed version check: a word-wrapped explanation above one
 * centred button that hands the support page address to the shell. It sets its own object name and
 * title, deletes itself when closed, and is sized by designed::fitToWidth for a width of 460.
 */
#include "support/ui/version_check_failed_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "support/support_texts.h"
#include "support/ui/version_check_failed_window_names.h"
#include "widgets/designed_controls.h"

namespace rp {
namespace {

namespace name = names::version_check_failed_window;
namespace text = texts::support;

}  // namespace

VersionCheckFailedWindow::VersionCheckFailedWindow(SupportServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services) {
    designed::named(this, name::kWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(text::kVersionCheckFailedCaption));
    const QFont font = this->font();

    QLabel* explanation = designed::label(this, name::kExplanation, text::kVersionCheckFailedText,
                                          {}, font, palette().color(QPalette::WindowText));
    explanation->setWordWrap(true);
    QPushButton* showSiteButton =
        designed::button(this, name::kShowSiteButton, text::kShowSiteButton, {}, font);
    showSiteButton->setMinimumWidth(120);
    connect(showSiteButton, &QPushButton::clicked, this,
            [this] { services_.shell.open(services_.settings.supportPageAddress()); });

    auto* buttons = new QHBoxLayout;
    // A stretch on each side centres the button in its row.
    buttons->addStretch();
    buttons->addWidget(showSiteButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    designed::fitToWidth(this, 460);
}

}  // namespace rp
