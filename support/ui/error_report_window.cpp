/*
 * Builds the report window: a red strip holding the main window's caption, an intro with the
 * sending banner stacked over it, a two-section grid of personal and PC fields, a multi-line error
 * box and three buttons. The constructor creates the member controls first, then lays them out,
 * then connects the buttons to send, clearFields and close. layOutControls places the members that
 * buildControls sets, so the two must run in that order. fields() reads the boxes back into
 * ReportFields for the send step, and the destructor waits for any mail thread still running.
 */
#include "support/ui/error_report_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

#include "platform/qt/qt_text.h"
#include "support/support_texts.h"
#include "support/ui/error_report_window_names.h"
#include "widgets/designed_controls.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"
#include "widgets/input_pause.h"

namespace rp {
namespace {

namespace name = names::error_report_window;
namespace text = texts::support;

// Strip and heading reds; the caption box and heading style sheets repeat the same values in hex.
const QColor kStripRed(0xc0, 0, 0);
const QColor kHeadingRed(0xb0, 0, 0);

}  // namespace

ErrorReportWindow::ErrorReportWindow(SupportServices services, MachineInfo& machine,
                                     MailSender& mail, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      machine_(machine),
      mail_(mail),
      hooks_(std::move(hooks)) {
    designed::named(this, name::kWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(text::kErrorReportCaption));
    buildControls();
    layOutControls();
    // The caption is read once, at construction; with no hook set the box stays empty.
    captionBox_->setText(hooks_.mainCaption ? hooks_.mainCaption() : QString());

    connect(sendButton_, &QPushButton::clicked, this, &ErrorReportWindow::send);
    connect(clearButton_, &QPushButton::clicked, this, &ErrorReportWindow::clearFields);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* hover = new HoverHelp(services_.help, this);
    hover->explain(nameBox_, HelpId::ReporterName);
    hover->explain(mailBox_, HelpId::ReporterMail);
    hover->explain(evaluationBox_, HelpId::ReporterOpinion);
}

ErrorReportWindow::~ErrorReportWindow() {
    // The mail sender and the request live on beyond this window only as long as the thread
    // needs them: a window torn down while its mail goes out waits for it (at most the mail
    // time-out).
    if (worker_ != nullptr) {
        worker_->wait();
        delete worker_;
    }
}

void ErrorReportWindow::buildControls() {
    const QFont font = this->font();
    const QColor ink = palette().color(QPalette::WindowText);
    QFont bold = font;
    bold.setBold(true);

    captionBox_ = designed::lockedBox(this, name::kCaptionBox, {}, {}, font, Qt::AlignHCenter);
    // Click focus keeps the caption box out of the Tab chain that ends buildControls.
    captionBox_->setFocusPolicy(Qt::ClickFocus);
    captionBox_->setFrame(false);
    captionBox_->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: #c00000; font-weight: bold; }"));
    intro_ = designed::label(this, name::kIntro, text::kErrorReportIntro, {}, font, ink);
    intro_->setWordWrap(true);
    // Centred as a plain label is: the sending notice over it may be the taller of the two.
    intro_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden until send() shows it; it shares the intro's grid cell.
    sendingNotice_ = designed::banner(this, name::kSendingNotice, text::kSendingNotice, {}, bold,
                                      Qt::white, Qt::black);
    sendingNotice_->setMargin(12);
    sendingNotice_->hide();

    nameBox_ = designed::textBox(this, name::kNameBox, {}, font);
    mailBox_ = designed::textBox(this, name::kMailBox, {}, font);
    evaluationBox_ = designed::multiLineBox(this, name::kEvaluationBox, {}, font);
    pcModelBox_ = designed::textBox(this, name::kPcModelBox, {}, font);
    cpuBox_ = designed::textBox(this, name::kCpuBox, {}, font);
    memoryBox_ = designed::textBox(this, name::kMemoryBox, {}, font);
    osBox_ = designed::textBox(this, name::kOsBox, {}, font);
    errorBox_ = designed::multiLineBox(this, name::kErrorBox, {}, font);
    // Each box's height is fixed to a line count. For example, with a line spacing of 15 pixels
    // the evaluation box is 15*3+12 = 57 pixels and the error box 15*6+12 = 102. Tab moves the
    // focus out of the box instead of typing a tab.
    for (const auto& [box, lines] : {std::pair{evaluationBox_, 3}, std::pair{errorBox_, 6}}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setTabChangesFocus(true);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    }
    sendButton_ = designed::button(this, name::kSendButton, text::kSendButton, {}, font);
    clearButton_ = designed::button(this, name::kClearButton, text::kClearButton, {}, font);
    closeButton_ = designed::button(this, name::kCloseButton, text::kCloseButton, {}, font);

    const QList<QWidget*> order{nameBox_,    mailBox_,     evaluationBox_, pcModelBox_,
                                cpuBox_,     memoryBox_,   osBox_,         errorBox_,
                                sendButton_, clearButton_, closeButton_};
    // Each neighbouring pair is linked, so the 11 widgets get 10 links and Tab runs from the name
    // box through the fields to the close button.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void ErrorReportWindow::layOutControls() {
    const QFont font = this->font();
    const QColor ink = palette().color(QPalette::WindowText);
    QFont bold = font;
    bold.setBold(true);

    // The red strip across the top that holds the caption box.
    QWidget* headerStrip = designed::filledRect(this, name::kHeaderStrip, {}, kStripRed);
    auto* stripLayout = new QHBoxLayout(headerStrip);
    stripLayout->setContentsMargins(12, 8, 12, 8);
    stripLayout->addWidget(captionBox_);

    // The sending notice lies over the intro while a report is on its way.
    auto* intro = new QGridLayout;
    intro->addWidget(intro_, 0, 0);
    // Both widgets sit in cell (0,0): the banner is centred over the intro, and the row takes the
    // height of the taller one.
    intro->addWidget(sendingNotice_, 0, 0, Qt::AlignCenter);

    // One grid for both sections, so the boxes line up under each other.
    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setHorizontalSpacing(12);
    fieldsGrid->setVerticalSpacing(6);
    int row = 0;
    // row is captured by reference, so every add moves the shared counter down; headings and
    // notices span both columns.
    auto addSpanning = [&](QWidget* widget) { fieldsGrid->addWidget(widget, row++, 0, 1, 2); };
    auto addHeading = [&](const char* objectName, std::string_view caption) {
        QLabel* heading = designed::label(this, objectName, caption, {}, bold, kHeadingRed);
        // Centred as a plain label is: under the style sheet below, top alignment makes the
        // label ask for more height.
        heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        heading->setStyleSheet(QStringLiteral(
            "QLabel { color: #b00000; border-bottom: 1px solid #b00000; padding: 4px 0 2px 0; }"));
        addSpanning(heading);
    };
    auto addField = [&](const char* objectName, std::string_view caption, QWidget* box) {
        // The label of a multi-line box is pinned to the top so it sits beside the box's first
        // line.
        const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
        fieldsGrid->addWidget(
            designed::label(this, objectName, caption, {}, font, ink), row, 0,
            tall ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
        fieldsGrid->addWidget(box, row++, 1);
    };
    addHeading(name::kPersonalHeading, text::kPersonalHeading);
    addField(name::kNameLabel, text::kNameLabel, nameBox_);
    addField(name::kMailLabel, text::kMailLabel, mailBox_);
    addField(name::kEvaluationLabel, text::kEvaluationLabel, evaluationBox_);
    QLabel* kanaNotice =
        designed::label(this, name::kKanaNotice, text::kKanaNotice, {}, font, kHeadingRed);
    kanaNotice->setWordWrap(true);
    addSpanning(kanaNotice);
    // An empty 6-pixel row separates the personal section from the PC section.
    fieldsGrid->setRowMinimumHeight(row++, 6);
    addHeading(name::kPcHeading, text::kPcHeading);
    addField(name::kPcModelLabel, text::kPcModelLabel, pcModelBox_);
    addField(name::kCpuLabel, text::kCpuLabel, cpuBox_);
    addField(name::kMemoryLabel, text::kMemoryLabel, memoryBox_);
    addField(name::kOsLabel, text::kOsLabel, osBox_);
    // Only the box column stretches; the labels keep their natural width.
    fieldsGrid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {sendButton_, clearButton_, closeButton_}) {
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 14);
    body->setSpacing(8);
    body->addLayout(intro);
    body->addLayout(fieldsGrid);
    // The error field sits outside the grid, so its label and box use the full body width.
    body->addWidget(designed::label(this, name::kErrorLabel, text::kErrorLabel, {}, font, ink));
    body->addWidget(errorBox_);
    body->addSpacing(4);
    body->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(headerStrip);
    outer->addLayout(body);
    // Runs last, once every widget is in the layout.
    designed::fitToWidth(this, 600);
}

// Copies each box's current text as UTF-8; the multi-line boxes give their plain text, line breaks
// included.
ReportFields ErrorReportWindow::fields() const {
    return ReportFields{
        .name = nameBox_->text().toStdString(),
        .mail = mailBox_->text().toStdString(),
        .evaluation = evaluationBox_->toPlainText().toStdString(),
        .pcModel = pcModelBox_->text().toStdString(),
        .cpu = cpuBox_->text().toStdString(),
        .memory = memoryBox_->text().toStdString(),
        .os = osBox_->text().toStdString(),
        .error = errorBox_->toPlainText().toStdString(),
    };
}

}  // namespace rp
