#include "main_window/splash_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "platform/program_identity.h"
#include "platform/qt/qt_text.h"
#include "widgets/fonts.h"
#include "widgets/program_art.h"
#include "widgets/twips.h"

namespace rp {
namespace {

constexpr const char* kCompanyProduct = "Veltrane";
// This build runs on Linux desktops.
constexpr const char* kPlatform = "for Linux";
constexpr const char* kCompany = "Group :   Veltrane";
constexpr double kOpacity = 200.0 / 255.0;

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                 const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Clicks on labels and pictures must not reach the frame, whose click closes the splash.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

// Places an auto-sized label: left-aligned ones grow to the right, right-aligned ones keep their
// right edge and grow to the left.
void placeAutoSized(QLabel* label, QRect box, Qt::Alignment alignment) {
    label->setAlignment(alignment | Qt::AlignVCenter);
    const QSize text = label->sizeHint();
    const int width = std::max(box.width(), text.width());
    const int height = std::max(box.height(), text.height());
    const int left = alignment & Qt::AlignRight ? box.right() + 1 - width : box.left();
    label->setGeometry(left, box.top(), width, height);
}

}  // namespace

SplashWindow::SplashWindow(const QIcon& icon)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      frame1_(new QFrame(this)) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setFixedSize(twipsToPx(7380), twipsToPx(4245));
    setFocusPolicy(Qt::StrongFocus);
    setWindowIcon(icon);
    setWindowOpacity(kOpacity);

    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(twipsRect(120, 120, 7080, 4050));
    frame1_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame1_->installEventFilter(this);

    const QColor light(236, 240, 250);
    auto* companyProduct =
        addLabel(frame1_, "lblCompanyProduct", QString::fromLatin1(kCompanyProduct),
                 fonts::sans(18, true), Qt::white);
    placeAutoSized(companyProduct, twipsRect(1320, 480, 4035, 435), Qt::AlignLeft);
    auto* productName = addLabel(frame1_, "lblProductName", toQString(kProgramTitle),
                                 fonts::sans(20.25, true), light);
    placeAutoSized(productName, twipsRect(1680, 840, 5265, 480), Qt::AlignLeft);
    auto* platform = addLabel(frame1_, "lblPlatform", QString::fromLatin1(kPlatform),
                              fonts::sans(15.75, true), QColor(128, 128, 128));
    placeAutoSized(platform, twipsRect(4155, 1320, 2700, 360), Qt::AlignRight);
    auto* version =
        addLabel(frame1_, "lblVersion", toQString(kVersionText), fonts::sans(12, true), light);
    placeAutoSized(version, twipsRect(5970, 2700, 885, 285), Qt::AlignRight);
    auto* company = addLabel(frame1_, "lblCompany", QString::fromLatin1(kCompany),
                             fonts::sans(8.25), QColor(200, 206, 220));
    company->setGeometry(twipsRect(4560, 3270, 2415, 255));

    auto* logo = addLabel(frame1_, "imgLogo", QString(), font(), Qt::white);
    logo->setGeometry(twipsRect(240, 1320, 1815, 1695));
    logo->setScaledContents(true);
    logo->setPixmap(icon.pixmap(QSize(32, 32)));
    auto* banner = addLabel(frame1_, "Image1", QString(), font(), Qt::white);
    banner->setGeometry(twipsRect(2160, 1680, 4860, 1065));
    banner->setPixmap(art::logoBanner());
    for (QLabel* label : {companyProduct, productName, platform, version, company}) {
        label->setAccessibleName(label->text());
    }
    logo->setAccessibleName(QStringLiteral("logo"));
    banner->setAccessibleName(QStringLiteral("banner"));
}

void SplashWindow::showCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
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
    if (!event->text().isEmpty()) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame1_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        frame1_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        close();
        return true;
    }
    if (watched == frame1_ && event->type() == QEvent::MouseButtonPress) {
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0.0, QColor(34, 58, 112));
        gradient.setColorAt(1.0, QColor(10, 20, 48));
        painter.fillRect(rect(), gradient);
    }
    QFrame::paintEvent(event);
    Q_EMIT painted();
}

}  // namespace rp
