/*
 * Builds a frameless black tool window with five design options and an OK button, and keeps them
 * in step with a DesignTarget. Checking an option, by any means, calls applyDesign, which sets the
 * four pictures' visibility and the design number text on the target. On each window activation,
 * the target's number text is read back and the matching option is checked, or reapplied if it is
 * already checked. Moving the mouse over bare background sends a help text to the help sink.
 */
#include "design/design_window.h"

#include "design/background_design.h"
#include "design/design_window_names.h"
#include "design/design_window_texts.h"
#include "platform/qt/qt_text.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/help_texts.h"
#include "widgets/twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace rp {

namespace name = names::design_window;
namespace text = texts::design_window;

namespace {

// Twips widths of the option buttons, indexed by design minus one.
constexpr std::array<int, kDesignCount> kOptionWidths = {1935, 2175, 1935, 1935, 1935};  // twips

}  // namespace

DesignWindow::DesignWindow(DesignTarget& target, HelpSink& help, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      target_(target),
      help_(help),
      okButton_(
          designed::button(this, name::kOkButton, text::kOk, {960, 1920, 1335, 375}, font())) {
    setObjectName(QString::fromLatin1(name::kWindow));
    // Closing, which the OK button does, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(222, 162);
    move(0, 186);
    // Without tracking, mouseMoveEvent would arrive only while a button is held, so the help text
    // would not follow the pointer.
    setMouseTracking(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);

    const designed::Twips titlePlace{120, 120, 1470, 195};
    // The gothic font is fitted so the title text fits the label's pixel width.
    QLabel* title = designed::label(this, name::kTitleLabel, text::kTitle, titlePlace,
                                    fonts::fittedFont(fonts::gothic(9.75), toQString(text::kTitle),
                                                      titlePlace.pixels().width()),
                                    QColor(255, 0, 0));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    for (std::size_t i = 0; i < options_.size(); ++i) {
        const int design = static_cast<int>(i) + 1;
        auto* option = designed::named(new QRadioButton(toQString(text::kOptionCaptions[i]), this),
                                       name::kDesignOptions[i]);
        const designed::Twips place{720, 480 + 240 * static_cast<int>(i), kOptionWidths[i], 255};
        option->setGeometry(place.pixels());
        option->setFont(fonts::gothic(9.0));
        // The window's own palette: white text on black, the indicator keeps its colours.
        option->setPalette(black);
        // This runs before the toggled connection below, so building the window checks design 2
        // without applying it to the target.
        option->setChecked(design == kInitialDesign);
        // Any way the option becomes selected (mouse, keys, activation) applies its design.
        connect(option, &QRadioButton::toggled, this, [this, design](bool checked) {
            if (checked) {
                applyDesign(design);
            }
        });
        options_[i] = option;
    }
    connect(okButton_, &QPushButton::clicked, this, &QWidget::close);

    // Tab moves through the options in design order, then to OK.
    for (std::size_t i = 1; i < options_.size(); ++i) {
        setTabOrder(options_[i - 1], options_[i]);
    }
    setTabOrder(options_.back(), okButton_);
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
        // The target numbers its pictures 1 to 4, while the array is indexed 0 to 3.
        target_.setDesignImageVisible(static_cast<int>(i) + 1, shown[i]);
    }
    target_.setDesignNumber(toQString(designNumberText(design)));
}

void DesignWindow::selectAppliedDesign() {
    const std::optional<int> design = designFromNumberText(target_.designNumber().toStdString());
    // Any text other than exactly "1" to "5" leaves the options and the target untouched.
    if (!design) {
        return;
    }
    QRadioButton* option = options_[static_cast<std::size_t>(*design - 1)];
    // setChecked(true) on an option that is already checked emits no toggled signal, so the design
    // is applied directly. Otherwise, checking it emits toggled, which applies the design and
    // unchecks the previously selected option.
    if (option->isChecked()) {
        applyDesign(*design);  // selecting an option runs its action even when already selected
    } else {
        option->setChecked(true);
    }
}

}  // namespace rp
