#include "design/design_window.h"

#include "design/background_design.h"
#include "platform/qt/qt_text.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace rp {

namespace {

// The window's texts.
constexpr const char* kTitle = "背景デザイン変更";
constexpr std::array<const char*, 5> kOptionCaptions = {" Default ", " Monotone1(初期設定)",
                                                        " Monotone2", " Darkblue", " Fire"};
constexpr std::array<int, 5> kOptionWidths = {1935, 2175, 1935, 1935, 1935};  // twips
constexpr const char* kOk = "OK";

}  // namespace

DesignWindow::DesignWindow(DesignTarget& target, HelpSink& help, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      target_(target),
      help_(help),
      command1_(new QPushButton(QString::fromUtf8(kOk), this)) {
    setObjectName(QStringLiteral("Form8"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(222, 162);
    move(0, 186);
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);

    auto* label1 = new QLabel(QString::fromUtf8(kTitle), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(120, 120, 1470, 195));
    label1->setFont(fonts::fittedFont(fonts::gothic(9.75), label1->text(), label1->width()));
    QPalette red = label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label1->setPalette(red);

    for (std::size_t i = 0; i < options_.size(); ++i) {
        const int design = static_cast<int>(i) + 1;
        auto* option = new QRadioButton(QString::fromUtf8(kOptionCaptions[i]), this);
        option->setObjectName(QStringLiteral("Option%1").arg(design));
        option->setGeometry(twipsRect(720, 480 + 240 * static_cast<int>(i), kOptionWidths[i], 255));
        option->setFont(fonts::gothic(9.0));
        option->setPalette(black);
        option->setChecked(design == kInitialDesign);
        // Any way the option becomes selected (mouse, keys, activation) applies its design.
        connect(option, &QRadioButton::toggled, this, [this, design](bool checked) {
            if (checked) {
                applyDesign(design);
            }
        });
        options_[i] = option;
    }
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twipsRect(960, 1920, 1335, 375));
    connect(command1_, &QPushButton::clicked, this, &QWidget::close);

    for (std::size_t i = 1; i < options_.size(); ++i) {
        setTabOrder(options_[i - 1], options_[i]);
    }
    setTabOrder(options_.back(), command1_);
}

bool DesignWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        selectAppliedDesign();
    }
    return QWidget::event(event);
}

void DesignWindow::mouseMoveEvent(QMouseEvent* event) {
    // Only the bare background explains the window; the controls on it write nothing.
    if (childAt(event->position().toPoint()) == nullptr) {
        help_.setHelpText(helpText(HelpId::DesignChoice));
    }
    QWidget::mouseMoveEvent(event);
}

void DesignWindow::applyDesign(int design) {
    const std::array<bool, 4> shown = designImageVisibility(design);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        target_.setDesignImageVisible(static_cast<int>(i) + 1, shown[i]);
    }
    target_.setDesignNumber(QString::fromStdString(designNumberText(design)));
}

void DesignWindow::selectAppliedDesign() {
    const std::optional<int> design = designFromNumberText(target_.designNumber().toStdString());
    if (!design) {
        return;
    }
    QRadioButton* option = options_[static_cast<std::size_t>(*design - 1)];
    if (option->isChecked()) {
        applyDesign(*design);  // selecting an option runs its action even when already selected
    } else {
        option->setChecked(true);
    }
}

}  // namespace rp
