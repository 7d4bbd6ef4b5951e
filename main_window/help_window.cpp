#include "main_window/help_window.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "main_window/help_window_names.h"
#include "main_window/help_window_texts.h"
#include "platform/qt/qt_text.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/plain_text_box.h"
#include "widgets/program_art.h"
#include "widgets/twips.h"

namespace rp {
namespace {

namespace name = names::help_window;
namespace t = texts::help_window;

}  // namespace

HelpWindow::HelpWindow(const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      textBox_(designed::named(new PlainTextBox(this), name::kText)) {
    setObjectName(QString::fromLatin1(name::kWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown beside the main window without taking the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(toQString(t::kCaption));
    setWindowIcon(icon);
    // The client area starts 45 twips from the left and 330 twips from the top of the screen.
    setGeometry(twipsRect(45, 330, 4680, 2475));
    setFixedSize(size());

    textBox_->setGeometry(twipsRect(120, 120, 4455, 2175));
    textBox_->setFont(fonts::gothic(11.25));
    textBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox_->setAccessibleName(toQString(t::kCaption));
}

void HelpWindow::setText(const QString& text) {
    textBox_->setPlainText(text);
    textBox_->verticalScrollBar()->setValue(0);
}

QString HelpWindow::text() const { return textBox_->toPlainText(); }

void HelpWindow::paintEvent(QPaintEvent* /*event*/) {
    // The window picture: a grey radial gradient of 320 x 240 pixels from the top-left corner.
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::helpBackground());
}

}  // namespace rp
