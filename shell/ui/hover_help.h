#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

namespace rp {

class HelpSink;

// Hover explanations of one window: on every mouse move over a registered widget (and on focus
// gain for the widgets registered for focus) its text goes to the help window. Widgets under a
// mouse grab keep getting the moves while a button is held, also outside the window, so the text
// stays put on the way to the help window.
class HoverHelp final : public QObject {
    Q_OBJECT

  public:
    explicit HoverHelp(HelpSink& sink, QObject* parent = nullptr);

    // Moves over `widget` write `text`.
    void explain(QWidget* widget, const QString& text);
    // Moves over `widget` write the empty text (backgrounds).
    void clearOn(QWidget* widget);
    // Moves over `widget` write nothing and do not reach what lies beneath it.
    void mute(QWidget* widget);
    // Focus gains of `widget` (or of a child it proxies) write `text`.
    void explainOnFocus(QWidget* widget, const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void track(QWidget* widget);

    HelpSink& sink_;
    QHash<QObject*, QString> moveTexts_;
    QHash<QObject*, QString> focusTexts_;
};

}  // namespace rp
