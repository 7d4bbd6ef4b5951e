#include "about/about_window.h"

#include "about/about_colour_key.h"
#include "about/about_window_names.h"
#include "about/about_window_texts.h"
#include "assets/asset_names.h"
#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "widgets/designed_controls.h"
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

namespace name = names::about_window;
namespace text = texts::about_window;

namespace {

constexpr QColor kLightGrey(192, 192, 192);
constexpr QColor kRed(255, 0, 0);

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

bool isLeftClick(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    return mouse->button() == Qt::LeftButton &&
           widget->rect().contains(mouse->position().toPoint());
}

// A filled one-line label: the text sits at the left, centred from top to bottom.
struct FilledLine {
    const char* name;
    std::string_view text;
    designed::Twips place;
    QColor textColour;
    QColor fill;
};

void addFilledLine(QWidget* window, const FilledLine& line, const QFont& font) {
    QLabel* label =
        designed::label(window, line.name, line.text, line.place, font, line.textColour);
    designed::setColours(label, line.textColour, line.fill);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

AboutWindow::AboutWindow(AboutServices services, std::string_view supportSiteAddress,
                         std::string supportMailAddress, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      services_(std::move(services)),
      mailAddress_(std::move(supportMailAddress)),
      background_(QString::fromLatin1(assets::kAboutBackground)),
      iconPicture_(
          designed::label(this, name::kIconPicture, {}, {240, 240, 540, 540}, font(), Qt::white)),
      descriptionLabel_(designed::label(this, name::kDescriptionLabel, {}, {600, 3120, 5445, 1530},
                                        fonts::gothic(8.25), QColor(224, 224, 224))),
      okButton_(
          designed::button(this, name::kOkButton, text::kOk, {5400, 5280, 1260, 345}, font())) {
    setObjectName(QString::fromLatin1(name::kWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The client area's place on the screen and its size are fixed.
    setGeometry(156, 129, 448, 482);
    setFixedSize(448, 482);
    // Black behind the background picture; the labels and boxes inherit these colours unless they
    // set their own.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    black.setColor(QPalette::Text, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);

    iconPicture_->setPixmap(QPixmap(QString::fromLatin1(assets::kIcon32)));
    iconPicture_->setAlignment(Qt::AlignCenter);
    iconPicture_->installEventFilter(this);

    // Creation steps: caption, version, title.
    setWindowTitle(toQString(text::kCaptionPrefix) + toQString(kProgramTitle));
    const FilledLine lines[] = {
        {name::kTitleLabel, kProgramTitle, {1050, 240, 5445, 240}, Qt::black, kLightGrey},
        {name::kVersionLabel, kVersionText, {1080, 600, 5445, 225}, Qt::black, Qt::white},
        {name::kLanguageLabel, text::kLanguage, {1080, 840, 5445, 225}, Qt::black, Qt::white},
    };
    for (const FilledLine& line : lines) {
        addFilledLine(this, line, font());
    }

    createAddressRows(supportSiteAddress);

    // The box holds only the start of the description; a click shows all of it.
    descriptionLabel_->setText(wrappedToFit(toQString(text::kDescription).mid(1),
                                            descriptionLabel_->font(), descriptionLabel_->size()));
    descriptionLabel_->setWordWrap(true);
    descriptionLabel_->installEventFilter(this);

    okButton_->setDefault(true);  // Enter; Esc closes any dialog
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);
    QPushButton* sysInfo = designed::button(this, name::kSysInfoButton, text::kSysInfo,
                                            {5400, 5760, 1245, 345}, font());
    connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::startSystemInformation);

    createMakerStrip();
}

void AboutWindow::createAddressRows(std::string_view siteAddress) {
    // Each caption's size is the largest at which it fits its red box.
    const FilledLine captions[] = {
        {name::kSupportPageCaption, text::kSupportPage, {1680, 2280, 1215, 255}, Qt::white, kRed},
        {name::kSupportMailCaption, text::kSupportMail, {1680, 2640, 1215, 255}, Qt::white, kRed},
    };
    for (const FilledLine& caption : captions) {
        addFilledLine(this, caption,
                      fonts::fittedFont(fonts::gothic(9.75), toQString(caption.text),
                                        caption.place.pixels().width()));
    }
    // The addresses keep the light face of the program's other read-only boxes on the black.
    designed::lockedBox(this, name::kSupportPageBox, siteAddress, {2880, 2280, 3495, 270}, font(),
                        Qt::AlignCenter);
    designed::lockedBox(this, name::kSupportMailBox, mailAddress_, {2880, 2640, 3495, 270}, font(),
                        Qt::AlignCenter);
}

void AboutWindow::createMakerStrip() {
    // Creation steps 4 and 5: the strip is painted in the key colour, which the window then cuts
    // out (showEvent).
    const QColor key = QColor::fromRgb(kTransparencyKey);
    QWidget* strip = designed::filledRect(this, name::kMakerStrip, {360, 6360, 6015, 615}, key);
    // Hard-edged letters: smoothed edges would mix red into the key colour and stay visible.
    QFont letters = fonts::heavy(11.0);
    letters.setStyleStrategy(QFont::NoAntialias);
    makerBox_ = designed::lockedBox(strip, name::kMakerBox, text::kMaker, {1560, 120, 3015, 285},
                                    letters, Qt::AlignCenter);
    // A red bar without a frame, its letters in the key colour: holes in the bar.
    makerBox_->setFrame(false);
    QPalette colours = makerBox_->palette();
    colours.setColor(QPalette::Window, kRed);
    colours.setColor(QPalette::Base, kRed);
    colours.setColor(QPalette::WindowText, key);
    colours.setColor(QPalette::Text, key);
    makerBox_->setPalette(colours);
    makerBox_->setAutoFillBackground(true);
    makerBox_->setFocusPolicy(Qt::NoFocus);
    makerBox_->setCursor(Qt::ArrowCursor);
    makerBox_->setMouseTracking(true);
    makerBox_->installEventFilter(this);
}

bool AboutWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        update();
        okButton_->setFocus();
    }
    return QDialog::event(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == makerBox_ && event->type() == QEvent::MouseMove) {
        services_.help.setHelpText(makerHelpLine());
    } else if (watched == descriptionLabel_ && isLeftClick(watched, event)) {
        services_.dialogs.message(text::kDescription, text::kDescriptionTitle, Buttons::Ok);
    } else if (watched == iconPicture_ && isLeftClick(watched, event)) {
        services_.dialogs.message(std::string(text::kMailMessagePrefix) + mailAddress_, {},
                                  Buttons::Ok);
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
