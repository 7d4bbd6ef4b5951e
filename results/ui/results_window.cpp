#include "results/ui/results_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <utility>

#include "assets/asset_names.h"
#include "platform/qt/qt_text.h"
#include "results/results_figures.h"
#include "results/ui/refresh_stamp.h"
#include "results/ui/results_window_names.h"
#include "results/ui/results_window_texts.h"
#include "results/ui/transparency_key.h"
#include "widgets/designed_controls.h"
#include "widgets/fonts.h"
#include "widgets/twips.h"

namespace rp {

namespace {

// Only the controls meant to be see-through may hold the key colour: a stray pure red pixel of
// the background picture is moved off it by one step.
QPixmap keyFreePicture(QImage picture) {
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == kTransparencyKey) {
                line[x] = qRgb(254, 0, 0);
            }
        }
    }
    return QPixmap::fromImage(picture);
}

}  // namespace

ResultsWindow::ResultsWindow(const TrainingState& state, Dialogs& dialogs, Printer& printer,
                             Now now, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      state_(state),
      dialogs_(dialogs),
      printer_(printer),
      now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })) {
    designed::named(this, names::results_window::kWindow);
    setWindowTitle(toQString(texts::results_window::kTitle));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPx(9465), twipsToPx(5925));
    setFont(fonts::gothic(9));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    background_ = keyFreePicture(QImage(QString::fromLatin1(assets::kResultsBackground)));

    buildControls();
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(printButton_, &QPushButton::clicked, this, &ResultsWindow::printResults);
}

void ResultsWindow::showAndActivate() {
    show();
    raise();
    activateWindow();
}

bool ResultsWindow::event(QEvent* event) {
    // Returning from the printing questions activates the window again; the page keeps the
    // figures of the last refresh, so no refresh happens while printing.
    if (event->type() == QEvent::WindowActivate && !printing_) {
        refresh();
    }
    return QDialog::event(event);
}

void ResultsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!maskApplied_) {
        applyTransparencyKey();
    }
}

void ResultsWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(2, 6, 34));  // dark blue, where the picture does not reach
    painter.drawPixmap(0, 0, background_);
}

// Closing destroys the window; QDialog's own handling would only hide it through reject().
void ResultsWindow::closeEvent(QCloseEvent* event) { event->accept(); }

void ResultsWindow::reject() { close(); }

QImage ResultsWindow::pagePicture() { return grab().toImage(); }

void ResultsWindow::applyTransparencyKey() {
    setMask(transparencyMask(pagePicture(), size()));
    maskApplied_ = true;
}

void ResultsWindow::refresh() {
    stampLabel_->setText(refreshStamp(now_(), QLocale::system()));
    stampLabel_->adjustSize();

    const ResultsFigures figures = resultsFigures(state_);
    answeredBox_->setText(toQString(figures.answered));
    correctBox_->setText(toQString(figures.correct));
    wrongBox_->setText(toQString(figures.wrong));
    lengthMismatchBox_->setText(toQString(figures.lengthMismatch));
    scoreBox_->setText(toQString(figures.score));
    digitsBox_->setText(toQString(figures.digitsCount));
    lettersBox_->setText(toQString(figures.lettersCount));
    mixedBox_->setText(toQString(figures.mixedCount));

    // Nothing judged since the last clearing: the accuracy and the average keep what they show.
    if (figures.accuracy) {
        const int barWidth = qRound(figures.accuracy->barWidthTwips / kTwipsPerPixel);
        accuracyBar_->resize(barWidth, accuracyBar_->height());
        accuracyLabel_->setText(toQString(figures.accuracy->text));
        accuracyLabel_->adjustSize();
    }
    if (figures.averageTimeText) {
        averageTimeBox_->setText(toQString(*figures.averageTimeText));
    }
}

}  // namespace rp
