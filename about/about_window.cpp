#include "about/about_window.h"

#include "about/about_colour_key.h"
#include "about/about_texts.h"
#include "assets/asset_names.h"
#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>

namespace rp {

namespace {

// As much of a wrapped text as fits the box in whole lines, ending in an ellipsis when cut.
QString wrappedToFit(const QString& full, const QFont& font, const QSize& box) {
    QTextLayout layout(full, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    const int fittingLines = std::max(1, static_cast<int>(box.height() / metrics.lineSpacing()));
    layout.beginLayout();
    int end = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (++lines > fittingLines) {
            layout.endLayout();
            QString cut = full.left(end);
            const QChar ellipsis(0x2026);
            const int lastStart = layout.lineAt(fittingLines - 1).textStart();
            while (cut.size() > lastStart &&
                   metrics.horizontalAdvance(cut.mid(lastStart) + ellipsis) > box.width()) {
                cut.chop(1);
            }
            return cut + ellipsis;
        }
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return full;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QString text(std::string_view utf8) { return toQString(utf8); }

void paint(QWidget* widget, const QColor& background, const QColor& foreground) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, foreground);
    palette.setColor(QPalette::Text, foreground);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QString& content,
                       const QRect& place) {
    auto* box = new QLineEdit(content, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setCursorPosition(0);
    return box;
}

bool isLeftClick(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    return mouse->button() == Qt::LeftButton &&
           widget->rect().contains(mouse->position().toPoint());
}

}  // namespace

AboutWindow::AboutWindow(AboutServices services, const QString& supportSiteAddress,
                         const QString& supportMailAddress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)),
      mailAddress_(supportMailAddress),
      background_(QString::fromLatin1(assets::kAboutBackground)),
      picIcon_(label(this, "picIcon", {}, twipsRect(240, 240, 540, 540))),
      lblDescription_(label(this, "lblDescription", {}, twipsRect(600, 3120, 5445, 1530))),
      cmdOk_(new QPushButton(text(about_texts::kOk), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The client area's place on the screen and its size are fixed.
    setGeometry(156, 129, 448, 482);
    setFixedSize(448, 482);
    paint(this, Qt::black, Qt::white);

    picIcon_->setPixmap(QPixmap(QString::fromLatin1(assets::kIcon32)));
    picIcon_->setAlignment(Qt::AlignCenter);
    picIcon_->installEventFilter(this);

    // Creation steps: caption, version, title.
    setWindowTitle(text(about_texts::kCaptionPrefix) + text(kProgramTitle));
    QLabel* title = label(this, "lblTitle", text(kProgramTitle), twipsRect(1050, 240, 5445, 240));
    paint(title, QColor(192, 192, 192), Qt::black);
    QLabel* version =
        label(this, "lblVersion", text(kVersionText), twipsRect(1080, 600, 5445, 225));
    paint(version, Qt::white, Qt::black);
    QLabel* language =
        label(this, "Label1", text(about_texts::kLanguage), twipsRect(1080, 840, 5445, 225));
    paint(language, Qt::white, Qt::black);

    createAddressRows(supportSiteAddress, supportMailAddress);

    // The box holds only the start of the description; a click shows all of it.
    lblDescription_->setFont(fonts::gothic(8.25));
    lblDescription_->setText(wrappedToFit(text(about_texts::kDescription).mid(1),
                                          lblDescription_->font(), lblDescription_->size()));
    lblDescription_->setWordWrap(true);
    lblDescription_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette grey = lblDescription_->palette();
    grey.setColor(QPalette::WindowText, QColor(224, 224, 224));
    lblDescription_->setPalette(grey);
    lblDescription_->installEventFilter(this);

    cmdOk_->setObjectName(QStringLiteral("cmdOK"));
    cmdOk_->setGeometry(twipsRect(5400, 5280, 1260, 345));
    cmdOk_->setDefault(true);  // Enter; Esc closes any dialog
    connect(cmdOk_, &QPushButton::clicked, this, &QWidget::close);
    auto* sysInfo = new QPushButton(text(about_texts::kSysInfo), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo->setGeometry(twipsRect(5400, 5760, 1245, 345));
    sysInfo->setAutoDefault(false);
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::startSystemInformation);

    createMakerStrip();
}

void AboutWindow::createAddressRows(const QString& siteAddress, const QString& mailAddress) {
    QLabel* pageCaption =
        label(this, "Label3", text(about_texts::kSupportPage), twipsRect(1680, 2280, 1215, 255));
    QLabel* mailCaption =
        label(this, "Label4", text(about_texts::kSupportMail), twipsRect(1680, 2640, 1215, 255));
    for (QLabel* caption : {pageCaption, mailCaption}) {
        paint(caption, QColor(255, 0, 0), Qt::white);
        caption->setFont(fonts::fittedFont(fonts::gothic(9.75), caption->text(), caption->width()));
    }
    readOnlyBox(this, "Text2", siteAddress, twipsRect(2880, 2280, 3495, 270));
    readOnlyBox(this, "Text1", mailAddress, twipsRect(2880, 2640, 3495, 270));
}

void AboutWindow::createMakerStrip() {
    // Creation steps 4 and 5: the strip is painted in the key colour, which the window then cuts
    // out (showEvent).
    auto* picture1 = new QWidget(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twipsRect(360, 6360, 6015, 615));
    paint(picture1, QColor::fromRgb(kTransparencyKey), Qt::black);
    text7_ =
        readOnlyBox(picture1, "Text7", text(about_texts::kMaker), twipsRect(1560, 120, 3015, 285));
    text7_->setFrame(false);
    text7_->setFocusPolicy(Qt::NoFocus);
    text7_->setCursor(Qt::ArrowCursor);
    paint(text7_, QColor(255, 0, 0), QColor::fromRgb(kTransparencyKey));
    // Hard-edged letters: smoothed edges would mix red into the key colour and stay visible.
    QFont letters = fonts::heavy(11.0);
    letters.setStyleStrategy(QFont::NoAntialias);
    text7_->setFont(letters);
    text7_->setMouseTracking(true);
    text7_->installEventFilter(this);
}

bool AboutWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        update();
        cmdOk_->setFocus();
    }
    return QDialog::event(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text7_ && event->type() == QEvent::MouseMove) {
        services_.help.setHelpText(makerHelpLine());
    } else if (watched == lblDescription_ && isLeftClick(watched, event)) {
        services_.dialogs.message(about_texts::kDescription, about_texts::kDescriptionTitle,
                                  Buttons::Ok);
    } else if (watched == picIcon_ && isLeftClick(watched, event)) {
        const std::string message =
            std::string(about_texts::kMailMessagePrefix) + mailAddress_.toStdString();
        services_.dialogs.message(message, {}, Buttons::Ok);
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
    // The etched separator: a grey line with a white one just under it.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(twipsToPx(600), twipsToPx(4800), twipsToPx(6164), twipsToPx(4800));
    painter.setPen(Qt::white);
    painter.drawLine(twipsToPx(585), twipsToPx(4800) + 1, twipsToPx(6134), twipsToPx(4800) + 1);
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    applyColourKey(*this, kTransparencyKey);
}

void AboutWindow::startSystemInformation() {
    startSysInfo(services_.sysInfo, services_.launcher, services_.dialogs);
}

}  // namespace rp
