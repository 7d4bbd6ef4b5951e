#include "tests/app/walk/hands.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace rp::test::walk {
namespace {

// Far enough apart that two single clicks never make a double click.
constexpr int kBetweenClicksMs = 800;
constexpr int kDoubleClickGapMs = 40;

// Every event may run a nested event loop (a modal box opens and later steps answer it), and a
// window closed meanwhile is deleted there; so the widget is held by a guard and looked up again
// after each event.
QWindow* windowOf(const QPointer<QWidget>& widget) {
    QWidget* top = !widget.isNull() ? widget->window() : nullptr;
    return top != nullptr ? top->windowHandle() : nullptr;
}

}  // namespace

bool Hands::click(QWidget* widget, Click kind) {
    return clickAt(widget, widget->rect().center(), kind);
}

bool Hands::clickAt(QWidget* clicked, QPoint at, Click kind) {
    const QPointer<QWidget> widget(clicked);
    QWindow* window = windowOf(widget);
    if (window == nullptr) {
        return false;
    }
    const QPointF local = widget->mapTo(widget->window(), at);
    const QPointF global = widget->mapToGlobal(at);
    const Qt::MouseButton button = kind == Click::Right ? Qt::RightButton : Qt::LeftButton;
    const int presses = kind == Click::Double ? 2 : 1;
    timestamp_ += kBetweenClicksMs;
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, timestamp_);
    for (int i = 0; i < presses; ++i) {
        // A press may open a modal box or close the window; stop when the window is gone.
        QWindow* target = windowOf(widget);
        if (target == nullptr) {
            return true;
        }
        timestamp_ += kDoubleClickGapMs;
        qt_handleMouseEvent(target, local, global, button, button, QEvent::MouseButtonPress,
                            Qt::NoModifier, timestamp_);
        target = windowOf(widget);
        if (target == nullptr) {
            return true;
        }
        qt_handleMouseEvent(target, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease,
                            Qt::NoModifier, timestamp_);
    }
    return true;
}

void Hands::hover(QWidget* target) {
    const QPointer<QWidget> widget(target);
    QWindow* window = windowOf(widget);
    if (window == nullptr) {
        return;
    }
    const QPoint middle = widget->rect().center();
    timestamp_ += kDoubleClickGapMs;
    qt_handleMouseEvent(window, widget->mapTo(widget->window(), middle),
                        widget->mapToGlobal(middle), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, timestamp_);
}

void Hands::key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QPointer<QWidget> window(target);
    QWindow* handle = windowOf(window);
    if (handle == nullptr) {
        return;
    }
    QString text;
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & Qt::ControlModifier)) {
        text = QChar(static_cast<char16_t>(key));
        if (!(modifiers & Qt::ShiftModifier)) {
            text = text.toLower();
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    } else if (key == Qt::Key_Tab) {
        text = QStringLiteral("\t");
    } else if (key == Qt::Key_Escape) {
        text = QString(QChar(0x1b));
    } else if (key == Qt::Key_C && (modifiers & Qt::ControlModifier)) {
        text = QString(QChar(0x03));
    }
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, text);
    // The press may have closed the window (Escape on a dialog).
    if (QWindow* after = windowOf(window)) {
        qt_handleKeyEvent(after, QEvent::KeyRelease, key, modifiers, text);
    }
}

void Hands::type(QWidget* target, const QString& text) {
    const QPointer<QWidget> window(target);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString unit(text.at(i));
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            unit += text.at(++i);
        }
        QWindow* handle = windowOf(window);
        if (handle == nullptr) {
            return;
        }
        const QChar first = unit.at(0);
        // Latin letters and digits carry their key code; other characters come without one, as
        // from a keyboard layout or an input method that has no key for them.
        const int code = first.unicode() < 0x80 ? first.toUpper().unicode() : 0;
        qt_handleKeyEvent(handle, QEvent::KeyPress, code, Qt::NoModifier, unit);
        if (QWindow* after = windowOf(window)) {
            qt_handleKeyEvent(after, QEvent::KeyRelease, code, Qt::NoModifier, unit);
        }
    }
}

void Hands::commit(QWidget* target, const QString& text) {
    const QPointer<QWidget> focus(target);
    if (focus.isNull() || !focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        return;
    }
    QInputMethodEvent preedit(text, {});
    QApplication::sendEvent(focus, &preedit);
    if (focus.isNull()) {
        return;
    }
    QInputMethodEvent done;
    done.setCommitString(text);
    QApplication::sendEvent(focus, &done);
}

}  // namespace rp::test::walk
