#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "engine/texts.h"
#include "main_window/main_window_texts.h"
#include "main_window/main_window_widgets.h"
#include "platform/qt/qt_text.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/program_art.h"
#include "widgets/twips.h"

namespace rp {
namespace {

namespace t = texts::main_window;

const QColor kYellow(252, 225, 71);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(200, 200, 200);
const QColor kDarkRed(128, 0, 0);

QString u8(const char* text) { return QString::fromUtf8(text); }

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void setColours(QWidget* widget, const QColor& text, const QColor& background = QColor()) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    if (background.isValid()) {
        // Labels fill with the Window role, buttons and check boxes with the Button role.
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Button, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

QLabel* label(QWidget* client, const char* name, const QString& text, const QFont& font,
              const QColor& colour, QPoint topLeftTwips) {
    auto* widget = named(new QLabel(text, client), name);
    widget->setFont(font);
    setColours(widget, colour);
    widget->move(twipsToPx(topLeftTwips.x()), twipsToPx(topLeftTwips.y()));
    fitAutoSized(widget);
    return widget;
}

QLabel* boxedLabel(QWidget* client, const char* name, const QString& text, const QFont& font,
                   const QColor& colour, QRect twips) {
    auto* widget = label(client, name, text, font, colour, twips.topLeft());
    widget->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

ClickLabel* statusLabel(QWidget* client, const char* name, int top, const char* tip) {
    auto* widget = named(new ClickLabel(client), name);
    widget->setGeometry(twipsRect(6360, top, 2925, 225));
    widget->setFont(fonts::pop(9.75));
    widget->setAlignment(Qt::AlignCenter);
    widget->setAutoFillBackground(true);
    widget->setCursor(Qt::PointingHandCursor);
    if (tip != nullptr) {
        widget->setToolTip(u8(tip));
    }
    return widget;
}

QPushButton* button(QWidget* client, const char* name, const char* caption, QRect twips,
                    const char* tip) {
    auto* widget = named(new QPushButton(u8(caption), client), name);
    widget->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    widget->setFont(fonts::gothic(9));
    widget->setAutoDefault(false);
    widget->setAccessibleName(widget->text());
    if (tip != nullptr) {
        widget->setToolTip(u8(tip));
    }
    return widget;
}

QCheckBox* checkBox(QWidget* client, const char* name, const char* caption, int top) {
    auto* widget = named(new QCheckBox(u8(caption), client), name);
    widget->setGeometry(twipsRect(720, top, 3375, 255));
    widget->setFont(fonts::gothic(9));
    setColours(widget, Qt::white, Qt::black);
    widget->setChecked(true);
    widget->setAccessibleName(widget->text());
    return widget;
}

QLineEdit* countBox(QWidget* client, const char* name, int top, const char* caption) {
    auto* widget = named(new QLineEdit(QStringLiteral("0"), client), name);
    widget->setGeometry(twipsRect(8280, top, 1095, 240));
    widget->setFont(fonts::heavy(8.25));
    widget->setReadOnly(true);
    widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widget->setTextMargins(0, 0, 2, 0);
    widget->setFocusPolicy(Qt::ClickFocus);
    widget->setAccessibleName(u8(caption));
    return widget;
}

ShapeWidget* shape(QWidget* client, const char* name, ShapeWidget::Kind kind, const QPen& pen,
                   const QBrush& fill, QRect twips) {
    auto* widget = named(new ShapeWidget(kind, pen, fill, client), name);
    widget->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

void buildHiddenState(QWidget* client, MainWindowWidgets& w) {
    static constexpr const char* kNames[] = {"Label5",  "Label42", "Label21", "Label22", "Label23",
                                             "Label24", "Label25", "Label26", "Label27", "Label29",
                                             "Label31", "Label33", "Label34", "Label35", "Label36",
                                             "Label39", "Label44"};
    for (const char* name : kNames) {
        auto* hidden = named(new QLabel(client), name);
        hidden->setGeometry(-2000, -2000, 100, 20);
        hidden->hide();
        w.hidden.insert(QString::fromLatin1(name), hidden);
    }
    // The design shown at start is number 2.
    w.hidden.value(QStringLiteral("Label44"))->setText(QStringLiteral("2"));
    w.text7 = named(new QPlainTextEdit(client), "Text7");
    w.text7->setGeometry(-2000, -2000, 100, 60);
    w.text7->hide();
}

}  // namespace

MainWindowWidgets buildMainWindowWidgets(QWidget* client) {
    MainWindowWidgets w;
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "Image" + QByteArray::number(i + 1);
        auto* image = named(new QLabel(client), name.constData());
        // 640 x 480 like the pictures; the client area shows their top-left part.
        image->setGeometry(0, 0, 640, 480);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        image->setPixmap(art::designImage(i + 1));
        image->setAccessibleName(u8(t::kBackgroundName));
        image->setVisible(i == 0);
        w.images.at(static_cast<std::size_t>(i)) = image;
    }
    // The window's own picture, seen when every image is hidden (design 1).
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setBrush(QPalette::Window, QBrush(art::windowPicture()));
    client->setPalette(palette);

    // Settings area
    w.shape1 = shape(client, "Shape1", ShapeWidget::Kind::Rectangle, QPen(Qt::white, 1),
                     Qt::NoBrush, {600, 360, 3615, 1095});
    w.label7 = boxedLabel(client, "Label7", u8(t::kSettingsTitle), fonts::gothic(9, true),
                          Qt::black, {360, 120, 930, 195});
    setColours(w.label7, Qt::black, Qt::white);
    w.label7->setAlignment(Qt::AlignCenter);
    w.label1_0 = boxedLabel(client, "Label1_0", u8(t::kDigitCount), fonts::gothic(11.25, true),
                            kYellow, {960, 480, 495, 255});
    w.combo1 = named(new QComboBox(client), "Combo1");
    w.combo1->setGeometry(twipsRect(1440, 480, 735, 300));
    w.combo1->setEditable(true);
    w.combo1->setInsertPolicy(QComboBox::NoInsert);
    w.combo1->setFont(fonts::heavy(9.75));
    for (int i = 1; i <= 30; ++i) {
        w.combo1->addItem(QString::number(i));
    }
    w.combo1->setMaxVisibleItems(12);
    w.combo1->setCurrentIndex(4);  // "5"
    w.combo1->setAccessibleName(u8(t::kDigitCount));
    w.label43_1 = boxedLabel(client, "Label43_1", u8(t::kDisplayTime), fonts::gothic(11.25, true),
                             kYellow, {2640, 480, 495, 255});
    w.text2 = named(new QLineEdit(QStringLiteral("2"), client), "Text2");
    w.text2->setGeometry(twipsRect(3120, 480, 735, 285));
    w.text2->setFont(fonts::heavy(11.25));
    w.text2->setTextMargins(0, 0, 0, 0);
    w.text2->setMaxLength(5);
    w.text2->setToolTip(u8(t::kDisplayTimeTip));
    w.text2->setAccessibleName(u8(t::kDisplayTime));
    // No input method: only half-width characters can be entered.
    w.text2->setAttribute(Qt::WA_InputMethodEnabled, false);
    w.text2->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    w.text2->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), w.text2));
    w.check1 = checkBox(client, "Check1", t::kShowRemainingDigits, 840);
    w.check2 = checkBox(client, "Check2", t::kShowRemainingTime, 1080);

    // Mode indicators
    w.label8 = statusLabel(client, "Label8", 120, t::kCharModeTip);
    w.label38 = statusLabel(client, "Label38", 360, t::kSeriesModeTip);
    w.label38->setCursor(Qt::ArrowCursor);
    w.label41 = statusLabel(client, "Label41", 600, t::kReverseModeTip);

    // Verdict and marks
    w.label6 = label(client, "Label6", QString(), fonts::gothic(20.25, true), kRed, {4320, 960});
    w.label6->setAccessibleName(u8(t::kVerdictName));
    w.label17 = boxedLabel(client, "Label17", u8(t::kWrongMark), fonts::heavy(50.25), kRed,
                           {8520, 960, 675, 1425});
    w.label17->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    w.label17->hide();
    w.shape5 = shape(client, "Shape5", ShapeWidget::Kind::Circle, QPen(kRed, 10), Qt::NoBrush,
                     {8520, 1440, 615, 615});
    w.shape5->setAccessibleName(u8(t::kCorrectMarkName));
    w.shape5->hide();

    // Display and answer
    w.label2 = named(new DisplayLabel(toQString(texts::training::kStartPrompt), client), "Label2");
    w.label2->setGeometry(twipsRect(570, 1680, 7995, 375));
    w.label2->setFont(fonts::gothic(15.75, true));
    w.label2->setAlignment(Qt::AlignCenter);
    setColours(w.label2, Qt::white, Qt::black);
    w.label2->setAccessibleDescription(u8(t::kDisplayName));
    w.shape4 = shape(client, "Shape4", ShapeWidget::Kind::Rectangle, QPen(QColor(128, 128, 128), 1),
                     Qt::NoBrush, {600, 2160, 8295, 615});
    w.text3 = named(new QLineEdit(client), "Text3");
    w.text3->setGeometry(twipsRect(960, 2280, 7575, 375));
    w.text3->setFont(fonts::heavy(12));
    w.text3->setMaxLength(40);
    w.text3->setToolTip(u8(t::kAnswerTip));
    w.text3->setAccessibleName(u8(t::kAnswerTip));
    w.text3->hide();

    // Buttons
    w.command1 = button(client, "Command1", t::kStart, {3480, 2880, 2175, 375}, t::kStartTip);
    w.command2 = button(client, "Command2", t::kCheck, {3480, 2880, 2175, 375}, t::kCheckTip);
    w.command2->hide();
    w.command6 = button(client, "Command6", t::kInert, {3480, 2880, 2175, 375}, nullptr);
    w.command6->hide();
    w.command5 = button(client, "Command5", t::kDefaults, {3480, 3240, 1095, 375}, t::kDefaultsTip);
    w.command3 = button(client, "Command3", t::kClear, {4560, 3240, 1095, 375}, t::kClearTip);
    w.command4 = button(client, "Command4", t::kResults, {6000, 3360, 975, 255}, nullptr);

    // Score, elapsed time, series
    const QFont caption = fonts::gothic(9, true);
    w.label1_2 = label(client, "Label1_2", u8(t::kScore), caption, Qt::white, {720, 3000});
    w.label18 =
        label(client, "Label18", QStringLiteral("0"), fonts::heavy(15.75), Qt::white, {1560, 2880});
    w.label1_3 = label(client, "Label1_3", u8(t::kElapsed), caption, Qt::white, {720, 3240});
    w.label20 =
        label(client, "Label20", QStringLiteral("0"), fonts::heavy(12), kLightGrey, {2040, 3180});
    w.label1_4 =
        label(client, "Label1_4", u8(t::kRemainingProblems), caption, Qt::white, {720, 3480});
    w.label1_4->hide();
    w.label32 =
        label(client, "Label32", QStringLiteral("0"), fonts::heavy(12), Qt::white, {2040, 3420});
    w.label32->hide();
    w.label37 = boxedLabel(client, "Label37", toQString(texts::training::kPauseNotice), caption,
                           kYellow, {3120, 3000, 2925, 225});
    w.label37->hide();
    w.label28 = label(client, "Label28", QString(), fonts::heavy(20.25), Qt::white, {5760, 3000});
    w.label28->setAccessibleName(u8(t::kCountdownName));

    // Counters
    w.label3 =
        boxedLabel(client, "Label3", u8(t::kCorrect), caption, Qt::white, {7320, 2880, 960, 240});
    w.label4 =
        boxedLabel(client, "Label4", u8(t::kWrong), caption, Qt::white, {7320, 3120, 960, 240});
    w.label19 =
        boxedLabel(client, "Label19", u8(t::kAnswered), caption, Qt::white, {7320, 3360, 960, 240});
    w.text4 = countBox(client, "Text4", 2880, t::kCorrect);
    w.text5 = countBox(client, "Text5", 3120, t::kWrong);
    w.text6 = countBox(client, "Text6", 3360, t::kAnswered);

    // Accuracy gauge
    static constexpr int kScaleLeft[5] = {360, 2400, 4560, 6720, 8640};
    static constexpr const char* kScaleNames[5] = {"Label10", "Label11", "Label12", "Label13",
                                                   "Label14"};
    for (std::size_t i = 0; i < 5; ++i) {
        w.scale.at(i) = label(client, kScaleNames[i], u8(t::kScale[i]), fonts::sans(8.25, true),
                              Qt::white, {kScaleLeft[i], 3840});
    }
    w.shape2 = shape(client, "Shape2", ShapeWidget::Kind::Rectangle, Qt::NoPen, Qt::black,
                     {480, 4080, 8535, 495});
    w.shape3 = shape(client, "Shape3", ShapeWidget::Kind::Rectangle, Qt::NoPen, Qt::white,
                     {480, 4200, 15, 255});
    w.shape3->setAccessibleName(u8(t::kBarName));
    static constexpr int kLineX[5] = {480, 9000, 4800, 2640, 6960};
    static constexpr const char* kLineNames[5] = {"Line1", "Line2", "Line3", "Line4", "Line5"};
    for (std::size_t i = 0; i < 5; ++i) {
        w.lines.at(i) = shape(client, kLineNames[i], ShapeWidget::Kind::VerticalLine,
                              QPen(kLightGrey, 1), Qt::NoBrush, {kLineX[i] - 30, 3840, 60, 720});
    }
    w.label15 = boxedLabel(client, "Label15", u8(t::kAccuracy), caption, QColor(128, 128, 128),
                           {600, 4200, 900, 255});
    w.label16 = label(client, "Label16", QString(), fonts::heavy(9.75), kDarkRed, {2160, 4200});
    w.label9 = label(client, "Label9", QString(), fonts::gothic(9.75, true), kRed, {240, 4800});
    w.label9->setAccessibleName(u8(t::kStatusName));

    // Captions as buddies: assistive tools read them as the boxes' labels.
    w.label1_0->setBuddy(w.combo1);
    w.label43_1->setBuddy(w.text2);
    w.label3->setBuddy(w.text4);
    w.label4->setBuddy(w.text5);
    w.label19->setBuddy(w.text6);

    buildHiddenState(client, w);
    return w;
}

}  // namespace rp
