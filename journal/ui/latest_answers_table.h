#pragma once

// The journal window's list of the latest answers: one row per answer, the typed answer drawn
// with its wrong characters in red and underlined and the missing ones as red "_".

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <vector>

#include "journal/journal_views.h"

namespace rp::journal {

class LatestAnswersTable final : public QTableWidget {
    Q_OBJECT

  public:
    enum Column { When, Mode, Digits, Shown, Typed, Verdict, AnswerTime, ColumnCount };
    // Item data of the Typed column: a list of [text, MarkedCharacter::Kind] pairs.
    static constexpr int kMarksRole = Qt::UserRole + 1;

    explicit LatestAnswersTable(QWidget* parent = nullptr);

    void showAnswers(const std::vector<StoredAnswer>& answers);
};

// Paints the Typed column from its marks.
class MarkedAnswerDelegate final : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace rp::journal
