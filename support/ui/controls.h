#pragma once

// Small helpers the support windows share to make named controls from UTF-8 texts.

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <string_view>

namespace rp::controls {

[[nodiscard]] inline QString qtext(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

[[nodiscard]] inline QLabel* label(QWidget* parent, const char* name, std::string_view text,
                                   bool wrap = false) {
    auto* widget = new QLabel(qtext(text), parent);
    widget->setObjectName(QLatin1String(name));
    widget->setWordWrap(wrap);
    return widget;
}

// A label with `foreground` text on a filled `background`, centred.
[[nodiscard]] inline QLabel* banner(QWidget* parent, const char* name, std::string_view text,
                                    const QColor& foreground, const QColor& background) {
    QLabel* widget = label(parent, name, text);
    widget->setAlignment(Qt::AlignCenter);
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, foreground);
    widget->setPalette(colours);
    return widget;
}

[[nodiscard]] inline QLineEdit* lineEdit(QWidget* parent, const char* name) {
    auto* widget = new QLineEdit(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A locked box: its text can be selected and copied but not changed.
[[nodiscard]] inline QLineEdit* lockedBox(QWidget* parent, const char* name, const QString& text,
                                          bool centred) {
    QLineEdit* widget = lineEdit(parent, name);
    widget->setReadOnly(true);
    widget->setText(text);
    widget->setCursorPosition(0);
    if (centred) {
        widget->setAlignment(Qt::AlignCenter);
    }
    return widget;
}

[[nodiscard]] inline QPushButton* button(QWidget* parent, const char* name, std::string_view text) {
    auto* widget = new QPushButton(qtext(text), parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAutoDefault(false);
    return widget;
}

}  // namespace rp::controls

namespace rp::controls {

// Gives `window` the width `width` and the height its layout needs at that width (word-wrapped
// labels grow downward).
inline void fitToWidth(QWidget* window, int width) {
    QLayout* layout = window->layout();
    layout->activate();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    window->resize(width, height);
}

}  // namespace rp::controls
