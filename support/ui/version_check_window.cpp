#include "support/ui/version_check_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "support/support_texts.h"
#include "support/ui/version_check_window_names.h"
#include "support/version_check.h"
#include "widgets/designed_controls.h"
#include "widgets/help_texts.h"
#include "widgets/window_effects.h"

namespace rp {
namespace {

namespace name = names::version_check_window;
namespace text = texts::support;

}  // namespace

VersionCheckWindow::VersionCheckWindow(SupportServices services, HttpClient& http,
                                       std::function<void()> showErrorWindow, QWidget* parent,
                                       SlideTimes slides)
    : QWidget(parent, Qt::Window),
      services_(services),
      http_(http),
      showErrorWindow_(std::move(showErrorWindow)),
      slider_(new WindowSlider(*this, slides.in, slides.out)),
      intro_(designed::label(this, name::kIntro, text::kVersionCheckIntro, {}, font(),
                             palette().color(QPalette::WindowText))),
      checkLink_(designed::banner(this, name::kCheckLink, text::kVersionCheckLink, {}, font(),
                                  Qt::white, Qt::black)) {
    designed::named(this, name::kWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(text::kVersionCheckCaption));
    setMouseTracking(true);
    intro_->setWordWrap(true);

    QFont linkFont = checkLink_->font();
    linkFont.setBold(true);
    // The program's fonts are sized in pixels (pointSizeF() is then -1): scale the size set.
    if (linkFont.pixelSize() > 0) {
        linkFont.setPixelSize(static_cast<int>(std::lround(linkFont.pixelSize() * 1.2)));
    } else {
        linkFont.setPointSizeF(linkFont.pointSizeF() * 1.2);
    }
    checkLink_->setFont(linkFont);
    checkLink_->setMinimumHeight(34);
    for (QLabel* label : {intro_, checkLink_}) {
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }

    QFrame* upperLine = designed::named(new QFrame(this), name::kUpperLine);
    QFrame* lowerLine = designed::named(new QFrame(this), name::kLowerLine);
    for (QFrame* line : {upperLine, lowerLine}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(12);
    layout->addWidget(intro_);
    layout->addWidget(upperLine);
    layout->addWidget(checkLink_);
    layout->addWidget(lowerLine);
    designed::fitToWidth(this, 440);
}

void VersionCheckWindow::open() { slider_->slideIn(); }

bool VersionCheckWindow::sliding() const { return slider_->sliding(); }

void VersionCheckWindow::check() {
    if (checking_) {
        return;  // a click queued while the request blocked the window
    }
    checking_ = true;
    // The request and the boxes run event loops of their own, in which this window can finish
    // sliding out and be deleted (it was closed just before the click, or the program ends):
    // after them only copies are used, and the window only while it still exists.
    const QPointer<VersionCheckWindow> alive(this);
    const SupportServices services = services_;
    const std::function<void()> showErrorWindow = showErrorWindow_;
    setCursor(Qt::WaitCursor);
    const HttpResponse response = http_.get(services.settings.versionDocumentAddress());
    if (alive) {
        unsetCursor();
    }
    switch (judgeVersionResponse(response, kInstalledVersionCode)) {
        case VersionCheckOutcome::Failed:
            services.dialogs.message(text::kCheckFailed, text::kCheckFailedTitle, Buttons::Ok);
            showErrorWindow();
            break;
        case VersionCheckOutcome::UpToDate:
            services.dialogs.message(text::kUpToDate, {}, Buttons::Ok);
            break;
        case VersionCheckOutcome::NewerPublished:
            if (services.dialogs.message(text::kNewerQuestion, text::kNewerTitle, Buttons::YesNo) ==
                Answer::Yes) {
                services.shell.open(services.settings.supportPageAddress());
            }
            break;
    }
    if (alive) {
        close();
    }
}

void VersionCheckWindow::highlightLink(bool on) {
    QPalette colours = checkLink_->palette();
    colours.setColor(QPalette::Window, on ? Qt::red : Qt::black);
    checkLink_->setPalette(colours);
}

void VersionCheckWindow::mouseMoveEvent(QMouseEvent* event) {
    highlightLink(false);
    services_.help.setHelpText({});
    QWidget::mouseMoveEvent(event);
}

bool VersionCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        highlightLink(watched == checkLink_);
        if (watched == checkLink_) {
            services_.help.setHelpText(helpText(HelpId::VersionCheck));
        }
        return true;  // not the background's move
    }
    if (watched == checkLink_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            checkLink_->rect().contains(mouse->position().toPoint())) {
            check();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VersionCheckWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        update();
    }
    QWidget::changeEvent(event);
}

void VersionCheckWindow::closeEvent(QCloseEvent* event) {
    if (slidOut_ || !isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    if (slidingOut_) {
        return;
    }
    slidingOut_ = true;
    slider_->slideOut([this] {
        slidOut_ = true;
        // A slide that had nothing left to do ends inside this close event, where a second close
        // would be ignored: close once the event is over.
        // The timer belongs to this window and goes with it.
        // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
        QTimer::singleShot(0, this, &QWidget::close);
    });
}

}  // namespace rp
