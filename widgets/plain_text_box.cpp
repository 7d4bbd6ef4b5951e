/*
 * Guards the pastes and drops of a QPlainTextEdit: data offering no format is reported as not
 * insertable and is never passed to the base class.
 */
#include "widgets/plain_text_box.h"

#include <QMimeData>

namespace rp {
namespace {

bool hasAnyFormat(const QMimeData* source) {
    // A null source counts as having no format.
    return source != nullptr && !source->formats().isEmpty();
}

}  // namespace

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return hasAnyFormat(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    if (hasAnyFormat(source)) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

}  // namespace rp
