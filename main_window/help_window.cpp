#include "main_window/help_window.h"

#include "widgets/program_art.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QRadialGradient>
#include <QScrollBar>

#include "widgets/fonts.h"
#include "widgets/plain_text_box.h"
#include "widgets/twips.h"

namespace rp {
namespace {

constexpr const char* kCaption = "ヘルプウィンドウ";

}  // namespace

HelpWindow::HelpWindow(const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      text1_(new PlainTextBox(this)) {
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown beside the main window without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(icon);
    // The client area starts 45 twips from the left and 330 twips from the top of the screen.
    setGeometry(twipsRect(45, 330, 4680, 2475));
    setFixedSize(size());

    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twipsRect(120, 120, 4455, 2175));
    text1_->setFont(fonts::gothic(11.25));
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setAccessibleName(QString::fromUtf8(kCaption));
}

void HelpWindow::setText(const QString& text) {
    text1_->setPlainText(text);
    text1_->verticalScrollBar()->setValue(0);
}

QString HelpWindow::text() const { return text1_->toPlainText(); }

void HelpWindow::paintEvent(QPaintEvent* /*event*/) {
    // The window picture: a grey radial gradient of 320 x 240 pixels from the top-left corner.
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::helpBackground());
}

}  // namespace rp
