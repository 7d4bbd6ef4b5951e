/*
 * Shows Qt's save dialog over the given parent or the active window, converting the UTF-8 texts to
 * QString. An empty result, as from cancelling, becomes nothing.
 */
#include "platform/qt/qt_save_file_chooser.h"

#include <QApplication>
#include <QFileDialog>

namespace rp {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

std::optional<std::string> QtSaveFileChooser::chooseSaveFile(std::string_view title,
                                                             std::string_view suggestedPath,
                                                             std::string_view filter) {
    // When no parent was given and no window is active, parent is null and the dialog has no
    // owner.
    QWidget* parent = parent_ != nullptr ? parent_ : QApplication::activeWindow();
    const QString chosen =
        QFileDialog::getSaveFileName(parent, text(title), text(suggestedPath), text(filter));
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.toStdString();
}

}  // namespace rp
