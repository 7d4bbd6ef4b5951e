#pragma once

#include <QHash>
#include <QObject>
#include <optional>

#include "widgets/help_texts.h"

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

    // Moves over `widget` write the explanation `id`.
    void explain(QWidget* widget, HelpId id);
    // Moves over `widget` write the empty text (backgrounds).
    void clearOn(QWidget* widget);
    // Moves over `widget` write nothing and do not reach what lies beneath it.
    void mute(QWidget* widget);
    // Focus gains of `widget` (or of a child it proxies) write the explanation `id`.
    void explainOnFocus(QWidget* widget, HelpId id);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void track(QWidget* widget);

    HelpSink& sink_;
    // What a move over a widget writes: an explanation, the empty text (nullopt), or nothing.
    struct MoveText {
        std::optional<HelpId> id;
        bool muted = false;
    };
    QHash<QObject*, MoveText> moveTexts_;
    QHash<QObject*, HelpId> focusTexts_;
};

}  // namespace rp
