#include "support/ui/error_report_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "support/support_texts.h"
#include "support/ui/controls.h"
#include "widgets/help_texts.h"
#include "widgets/hover_help.h"
#include "widgets/plain_text_box.h"

namespace rp {
namespace {

using controls::qtext;
namespace txt = support_text;

QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, int lines) {
    auto* box = new PlainTextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

QLabel* heading(QWidget* parent, const char* name, std::string_view text) {
    QLabel* label = controls::label(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral(
        "QLabel { color: #b00000; border-bottom: 1px solid #b00000; padding: 4px 0 2px 0; }"));
    return label;
}

}  // namespace

ErrorReportWindow::ErrorReportWindow(SupportServices services, MachineInfo& machine,
                                     MailSender& mail, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      machine_(machine),
      mail_(mail),
      hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("Form6"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qtext(txt::kErrorReportCaption));
    buildControls();
    layOutControls();
    text7_->setText(hooks_.mainCaption ? hooks_.mainCaption() : QString());

    connect(command1_, &QPushButton::clicked, this, &ErrorReportWindow::send);
    connect(command2_, &QPushButton::clicked, this, &ErrorReportWindow::clearFields);
    connect(command3_, &QPushButton::clicked, this, &QWidget::close);
    auto* hover = new HoverHelp(services_.help, this);
    hover->explain(text1_, HelpId::ReporterName);
    hover->explain(text11_, HelpId::ReporterMail);
    hover->explain(text3_, HelpId::ReporterOpinion);
}

void ErrorReportWindow::buildControls() {
    text7_ = controls::lockedBox(this, "Text7", {}, true);
    text7_->setFocusPolicy(Qt::ClickFocus);
    text7_->setFrame(false);
    text7_->setStyleSheet(
        QStringLiteral("QLineEdit { color: white; background: #c00000; font-weight: bold; }"));
    label1_ = controls::label(this, "Label1", txt::kErrorReportIntro, true);
    label12_ = controls::banner(this, "Label12", txt::kSendingNotice, Qt::white, Qt::black);
    QFont noticeFont = label12_->font();
    noticeFont.setBold(true);
    label12_->setFont(noticeFont);
    label12_->setMargin(12);
    label12_->hide();

    text1_ = controls::lineEdit(this, "Text1");
    text11_ = controls::lineEdit(this, "Text11");
    text3_ = multiLineBox(this, "Text3", 3);
    text2_ = controls::lineEdit(this, "Text2");
    text5_ = controls::lineEdit(this, "Text5");
    text9_ = controls::lineEdit(this, "Text9");
    text10_ = controls::lineEdit(this, "Text10");
    text4_ = multiLineBox(this, "Text4", 6);
    command1_ = controls::button(this, "Command1", txt::kSendButton);
    command2_ = controls::button(this, "Command2", txt::kClearButton);
    command3_ = controls::button(this, "Command3", txt::kCloseButton);

    const QList<QWidget*> order{text1_,  text11_, text3_,    text2_,    text5_,   text9_,
                                text10_, text4_,  command1_, command2_, command3_};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void ErrorReportWindow::layOutControls() {
    // Picture1: the red strip across the top that holds the banner box.
    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setAutoFillBackground(true);
    QPalette red = picture1->palette();
    red.setColor(QPalette::Window, QColor(0xc0, 0, 0));
    picture1->setPalette(red);
    auto* pictureLayout = new QHBoxLayout(picture1);
    pictureLayout->setContentsMargins(12, 8, 12, 8);
    pictureLayout->addWidget(text7_);

    // Label12 lies over Label1 while a report is on its way.
    auto* intro = new QGridLayout;
    intro->addWidget(label1_, 0, 0);
    intro->addWidget(label12_, 0, 0, Qt::AlignCenter);

    // One grid for both sections, so the boxes line up under each other.
    auto* fieldsGrid = new QGridLayout;
    fieldsGrid->setHorizontalSpacing(12);
    fieldsGrid->setVerticalSpacing(6);
    int row = 0;
    auto addSpanning = [&](QWidget* widget) { fieldsGrid->addWidget(widget, row++, 0, 1, 2); };
    auto addField = [&](const char* name, std::string_view text, QWidget* box) {
        const bool tall = qobject_cast<QPlainTextEdit*>(box) != nullptr;
        fieldsGrid->addWidget(
            controls::label(this, name, text), row, 0,
            tall ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
        fieldsGrid->addWidget(box, row++, 1);
    };
    addSpanning(heading(this, "Label8", txt::kPersonalHeading));
    addField("Label2", txt::kNameLabel, text1_);
    addField("Label11", txt::kMailLabel, text11_);
    addField("Label4", txt::kEvaluationLabel, text3_);
    QLabel* label13 = controls::label(this, "Label13", txt::kKanaNotice, true);
    label13->setStyleSheet(QStringLiteral("color: #b00000;"));
    addSpanning(label13);
    fieldsGrid->setRowMinimumHeight(row++, 6);
    addSpanning(heading(this, "Label7", txt::kPcHeading));
    addField("Label3", txt::kPcModelLabel, text2_);
    addField("Label6", txt::kCpuLabel, text5_);
    addField("Label9", txt::kMemoryLabel, text9_);
    addField("Label10", txt::kOsLabel, text10_);
    fieldsGrid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {command1_, command2_, command3_}) {
        b->setMinimumWidth(96);
        buttons->addWidget(b);
    }

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 10, 16, 14);
    body->setSpacing(8);
    body->addLayout(intro);
    body->addLayout(fieldsGrid);
    body->addWidget(controls::label(this, "Label5", txt::kErrorLabel));
    body->addWidget(text4_);
    body->addSpacing(4);
    body->addLayout(buttons);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(picture1);
    outer->addLayout(body);
    controls::fitToWidth(this, 600);
}

ReportFields ErrorReportWindow::fields() const {
    return ReportFields{
        text1_->text().toStdString(),        text11_->text().toStdString(),
        text3_->toPlainText().toStdString(), text2_->text().toStdString(),
        text5_->text().toStdString(),        text9_->text().toStdString(),
        text10_->text().toStdString(),       text4_->toPlainText().toStdString(),
    };
}

}  // namespace rp
