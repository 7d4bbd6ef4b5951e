/*
 * Builds the splash window: a frameless, always-on-top, translucent tool window whose inner frame
 * holds the title labels, logo and banner at their designed twip places over a vertical blue
 * gradient. The constructor lays everything out and sets the window to delete itself on close.
 * showCentred() places the window on the primary screen and gives it the keyboard. After that, a
 * character key or a left click released on the free area of the inner frame closes it. Each paint
 * emits painted() once the frame's own border has been drawn.
 */
#include "main_window/splash_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "main_window/splash_window_names.h"
#include "main_window/splash_window_texts.h"
#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/program_art.h"
#include "widgets/twips.h"

namespace rp {
namespace {

namespace name = names::splash_window;
namespace t = texts::splash_window;
using designed::Overflow;

// Window opacity as a fraction: 200 of 255 is about 0.784.
constexpr double kOpacity = 200.0 / 255.0;

// A grown label shows its text centred vertically in its designed box; a right-aligned one grows
// to the left, keeping the box's right edge.
void alignInBox(QLabel* label, Qt::Alignment alignment, designed::Twips box) {
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (alignment & Qt::AlignRight) {
        const QRect pixels = box.pixels();
        // QRect::right() is left + width - 1, hence the + 1. For example, a box whose pixels end
        // at x = 399 and a label grown to 120 px wide give left = 280, so the label's right edge
        // stays at 399.
        label->move(pixels.right() + 1 - label->width(), pixels.top());
    }
}

}  // namespace

SplashWindow::SplashWindow(const QIcon& icon)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frame_(new QFrame(this)) {
    setObjectName(QString::fromLatin1(name::kWindow));
    // With this attribute, each close() in keyPressEvent and eventFilter also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setFixedSize(twipsToPx(7380), twipsToPx(4245));
    // Strong focus lets showCentred() hand the window the keyboard, so keyPressEvent receives the
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    setWindowIcon(icon);
    setWindowOpacity(kOpacity);

    designed::named(frame_, name::kFrame);
    frame_->setGeometry(twipsRect(120, 120, 7080, 4050));
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The window sees the frame's mouse events before the frame does; see eventFilter.
    frame_->installEventFilter(this);

    const QColor light(236, 240, 250);
    constexpr designed::Twips kCompanyProductBox{1320, 480, 4035, 435};
    auto* companyProduct =
        designed::label(frame_, name::kCompanyProduct, t::kCompanyProduct, kCompanyProductBox,
                        fonts::sans(18, true), Qt::white, Overflow::Grow);
    // Overflow::Grow lets a label outgrow its box, so alignInBox re-places it against that box.
    alignInBox(companyProduct, Qt::AlignLeft, kCompanyProductBox);
    constexpr designed::Twips kProductNameBox{1680, 840, 5265, 480};
    auto* productName = designed::label(frame_, name::kProductName, kProgramTitle, kProductNameBox,
                                        fonts::sans(20.25, true), light, Overflow::Grow);
    alignInBox(productName, Qt::AlignLeft, kProductNameBox);
    constexpr designed::Twips kPlatformBox{4155, 1320, 2700, 360};
    auto* platform =
        designed::label(frame_, name::kPlatform, t::kPlatform, kPlatformBox,
                        fonts::sans(15.75, true), QColor(128, 128, 128), Overflow::Grow);
    alignInBox(platform, Qt::AlignRight, kPlatformBox);
    constexpr designed::Twips kVersionBox{5970, 2700, 885, 285};
    auto* version = designed::label(frame_, name::kVersion, kVersionText, kVersionBox,
                                    fonts::sans(12, true), light, Overflow::Grow);
    alignInBox(version, Qt::AlignRight, kVersionBox);
    auto* company = designed::label(frame_, name::kCompany, t::kCompany, {4560, 3270, 2415, 255},
                                    fonts::sans(8.25), QColor(200, 206, 220));
    company->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* logo =
        designed::label(frame_, name::kLogo, {}, {240, 1320, 1815, 1695}, font(), Qt::white);
    logo->setScaledContents(true);
    // The 32 x 32 pixmap is stretched over the whole logo box by setScaledContents above.
    logo->setPixmap(icon.pixmap(QSize(32, 32)));
    auto* banner =
        designed::label(frame_, name::kBanner, {}, {2160, 1680, 4860, 1065}, font(), Qt::white);
    banner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    banner->setPixmap(art::logoBanner());
    for (QLabel* label : {companyProduct, productName, platform, version, company}) {
        // The accessible names copy the texts the labels were built with.
        label->setAccessibleName(label->text());
    }
    logo->setAccessibleName(toQString(t::kLogoName));
    banner->setAccessibleName(toQString(t::kBannerName));
    // Clicks on labels and pictures must not reach the frame, whose click closes the splash.
    for (QLabel* label : {companyProduct, productName, platform, version, company, logo, banner}) {
        label->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void SplashWindow::showCentred() {
    // primaryScreen() can return null; the window then shows wherever it already is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Moving by the difference of the two centres puts the window's centre on the centre of
        // the screen's available area.
        move(area.center() - rect().center());
    }
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
    }
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that produce no text, such as modifiers, arrows and function keys, fall through to
    // QFrame.
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    // The release must be of the left button and lie inside the frame. A press dragged out and
    // released elsewhere therefore closes nothing.
    if (watched == frame_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        frame_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        close();
        return true;
    }
    // Presses on the frame are consumed here and never reach it; only the release above acts.
    if (watched == frame_ && event->type() == QEvent::MouseButtonPress) {
        return true;
    }
    // Other events, and events of other watched objects, go on as usual.
    return QFrame::eventFilter(watched, event);
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    {
        // The painter lives in its own block so it has ended before QFrame::paintEvent paints the
        // raised panel border over the gradient.
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0.0, QColor(34, 58, 112));
        gradient.setColorAt(1.0, QColor(10, 20, 48));
        painter.fillRect(rect(), gradient);
    }
    QFrame::paintEvent(event);
    // Emitted after the border, so a receiver sees a fully drawn window.
    Q_EMIT painted();
}

}  // namespace rp
