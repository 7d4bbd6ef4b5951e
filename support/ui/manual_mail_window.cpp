#include "support/ui/manual_mail_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "support/support_texts.h"
#include "support/ui/controls.h"

namespace rp {

namespace txt = support_text;
using controls::qtext;

ManualMailWindow::ManualMailWindow(const QString& storedBody, const QString& manualReportAddress,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form7"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qtext(txt::kManualMailCaption));

    QLabel* label3 = controls::label(this, "Label3", txt::kManualMailIntro, true);
    auto* text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setPlainText(storedBody);
    QPushButton* command1 = controls::button(this, "Command1", txt::kCloseButton);
    command1->setMinimumWidth(96);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->addWidget(controls::label(this, "Label1", txt::kSubjectLabel), 0, 0);
    fields->addWidget(controls::lockedBox(this, "Text2", qtext(txt::kMailSubject), false), 0, 1);
    fields->addWidget(controls::label(this, "Label9", txt::kAddressLabel), 1, 0);
    fields->addWidget(controls::lockedBox(this, "Text9", manualReportAddress, false), 1, 1);
    fields->addWidget(controls::label(this, "Label2", txt::kBodyLabel), 2, 0,
                      Qt::AlignLeft | Qt::AlignTop);
    fields->addWidget(text1, 2, 1);
    fields->setRowStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(label3);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(560, 440);
}

}  // namespace rp
