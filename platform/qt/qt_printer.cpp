/*
 * Prints one image on the default printer at high resolution. The image is scaled to keep its
 * proportions within the page's drawing area, centred across it and placed at the top. Each
 * failing step is mapped to a PrintResult value rather than raised.
 */
#include "platform/qt/qt_printer.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace rp {

QtPrinter::QtPrinter(QString documentName) : documentName_(std::move(documentName)) {}

PrintResult QtPrinter::printPage(const QImage& image) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return PrintResult::NoPrinter;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName_);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return PrintResult::Failed;
    }
    // The window fills the printable width of a portrait page, at its top, as a printed form.
    const QRect page = painter.viewport();
    // An 800×600 image on a 4800×6800 viewport scales by 6 to 4800×3600, so its x offset is 0 and
    // it takes the top of the page.
    QSize target = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect where(page.x() + (page.width() - target.width()) / 2, page.y(), target.width(),
                      target.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(where, image);
    const bool ended = painter.end();
    // Counts a failed end() or a printer left in the Error or Aborted state as Failed.
    if (!ended || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted) {
        return PrintResult::Failed;
    }
    return PrintResult::Printed;
}

}  // namespace rp
