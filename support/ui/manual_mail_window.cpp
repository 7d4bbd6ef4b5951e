/*
 * Builds the window that shows a report for the user to send by hand: an intro, locked subject and
 * address boxes, and a read-only body box filled with the stored report text, above a close
 * button. All setup happens in the constructor; the window keeps no further state, deletes itself
 * on close and opens at 560 by 440 pixels.
 */
#include "support/ui/manual_mail_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "support/support_texts.h"
#include "support/ui/manual_mail_window_names.h"
#include "widgets/designed_controls.h"

namespace rp {
namespace {

namespace name = names::manual_mail_window;
namespace text = texts::support;

}  // namespace

ManualMailWindow::ManualMailWindow(const QString& storedBody, std::string_view manualReportAddress,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window) {
    designed::named(this, name::kWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(text::kManualMailCaption));
    const QFont font = this->font();
    const QColor ink = palette().color(QPalette::WindowText);

    QLabel* intro = designed::label(this, name::kIntro, text::kManualMailIntro, {}, font, ink);
    intro->setWordWrap(true);
    QPlainTextEdit* bodyBox = designed::multiLineBox(this, name::kBodyBox, {}, font);
    bodyBox->setReadOnly(true);
    // Read-only but selectable by mouse and keyboard, so the body can be copied into a mail
    // program.
    bodyBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bodyBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bodyBox->setPlainText(storedBody);
    QPushButton* closeButton =
        designed::button(this, name::kCloseButton, text::kCloseButton, {}, font);
    closeButton->setMinimumWidth(96);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The subject and address labels share their rows with taller boxes: centred beside them.
    QLabel* subjectLabel =
        designed::label(this, name::kSubjectLabel, text::kSubjectLabel, {}, font, ink);
    QLineEdit* subjectBox =
        designed::lockedBox(this, name::kSubjectBox, text::kMailSubject, {}, font);
    QLabel* addressLabel =
        designed::label(this, name::kAddressLabel, text::kAddressLabel, {}, font, ink);
    QLineEdit* addressBox =
        designed::lockedBox(this, name::kAddressBox, manualReportAddress, {}, font);
    QLabel* bodyLabel = designed::label(this, name::kBodyLabel, text::kBodyLabel, {}, font, ink);
    for (QLabel* label : {subjectLabel, addressLabel}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(subjectLabel, 0, 0);
    fields->addWidget(subjectBox, 0, 1);
    fields->addWidget(addressLabel, 1, 0);
    fields->addWidget(addressBox, 1, 1);
    // The body label is pinned to the top of its tall row.
    fields->addWidget(bodyLabel, 2, 0, Qt::AlignLeft | Qt::AlignTop);
    fields->addWidget(bodyBox, 2, 1);
    // The body row takes all the grid's extra height, and the grid takes the window's, so only the
    // body box grows when the window is enlarged.
    fields->setRowStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(intro);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(560, 440);
}

}  // namespace rp
