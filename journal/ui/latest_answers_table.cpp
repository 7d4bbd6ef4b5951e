/*
 * Fills a read-only QTableWidget with one row per stored answer and paints the Typed column
 * itself. showAnswers compares each typed answer with the expected one through markAnswer and
 * stores the result in the Typed item as a list of [text, kind] pairs under kMarksRole;
 * MarkedAnswerDelegate, installed on that column by the constructor, reads those pairs back when
 * painting. The same marks also give the cell's tooltip and its accessible text.
 */
#include "journal/ui/latest_answers_table.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QPainter>

#include "journal/serial_position.h"
#include "journal/ui/journal_summaries.h"
#include "journal/ui/journal_window_texts.h"
#include "platform/qt/qt_text.h"

namespace rp::journal {
namespace {

namespace texts = rp::texts::journal_window;

// Red for the wrong verdict and for marked characters in the Typed column; the other two colour
// only the verdict cell.
const QColor kMarkColour(255, 96, 96);
const QColor kCorrectColour(128, 224, 128);
const QColor kTimedOutColour(255, 200, 96);

// Items can be selected but not edited, and every cell is centred vertically whatever horizontal
// alignment it is given.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* made = new QTableWidgetItem(text);
    made->setTextAlignment(alignment | Qt::AlignVCenter);
    made->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return made;
}

QString verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Correct:
            return toQString(texts::kCorrect);
        case Verdict::Wrong:
            return toQString(texts::kWrong);
        case Verdict::TimedOut:
            return toQString(texts::kTimedOut);
    }
    // Reached only for a value outside the three verdicts, giving an empty cell.
    return {};
}

QColor verdictColour(Verdict verdict, const QColor& normal) {
    switch (verdict) {
        case Verdict::Correct:
            return kCorrectColour;
        case Verdict::Wrong:
            return kMarkColour;
        case Verdict::TimedOut:
            return kTimedOutColour;
    }
    return normal;
}

}  // namespace

// Starts with no rows and ColumnCount columns; headers come from texts::kColumns in Column order.
LatestAnswersTable::LatestAnswersTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent) {
    QStringList headers;
    for (const std::string_view caption : texts::kColumns) {
        headers << toQString(caption);
    }
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setItemDelegateForColumn(Typed, new MarkedAnswerDelegate(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    // Starting widths in pixels, one per Column; the last column also stretches to fill the rest
    // of the header, and the user can drag any of them.
    const int widths[ColumnCount] = {140, 106, 40, 176, 176, 64, 60};
    for (int c = 0; c < ColumnCount; ++c) {
        setColumnWidth(c, widths[c]);
    }
}

void LatestAnswersTable::showAnswers(const std::vector<StoredAnswer>& answers) {
    // Setting the row count first drops rows left from a longer earlier list; each cell of the
    // remaining rows is then replaced by setItem.
    setRowCount(static_cast<int>(answers.size()));
    const QColor normal = palette().color(QPalette::Text);
    for (int row = 0; row < static_cast<int>(answers.size()); ++row) {
        const JudgedAnswer& a = answers[static_cast<std::size_t>(row)].answer;
        // The answer's time point becomes milliseconds since the epoch, read as UTC and shown in
        // local time.
        const qint64 ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(a.answeredAt.time_since_epoch())
                .count();
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
        setItem(row, When, cell(when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
        setItem(row, Mode,
                cell(modeName(a.charMode) +
                     (a.reverseMode ? toQString(texts::kReverseSuffix) : QString())));
        setItem(row, Digits, cell(QString::number(a.digitCount), Qt::AlignRight));
        setItem(row, Shown, cell(toQString(a.shown)));

        // The typed text is compared with expectedAnswer for the shown string and reverse flag,
        // not with the shown string itself.
        const std::vector<MarkedCharacter> marks =
            markAnswer(expectedAnswer(a.shown, a.reverseMode), a.typed);
        QVariantList pairs;
        for (const MarkedCharacter& mark : marks) {
            // Each mark becomes a [text, kind as int] pair, the layout the delegate reads back.
            pairs.append(QVariant(QVariantList{toQString(mark.text), static_cast<int>(mark.kind)}));
        }
        QTableWidgetItem* typed = cell(toQString(a.typed));
        typed->setData(kMarksRole, pairs);
        // Screen readers hear the answer and what was wrong with it.
        const QString description = marksDescription(marks);
        typed->setData(Qt::AccessibleTextRole, toQString(a.typed) + QStringLiteral(" (") +
                                                   description + QStringLiteral(")"));
        typed->setToolTip(description);
        setItem(row, Typed, typed);

        QTableWidgetItem* verdict = cell(verdictText(a.verdict));
        verdict->setForeground(verdictColour(a.verdict, normal));
        setItem(row, Verdict, verdict);
        // One decimal place: a count of 1875 shows as 1.9 秒.
        setItem(row, AnswerTime,
                cell(toQString(texts::kAnswerSeconds)
                         .arg(QString::number(static_cast<double>(a.answerTime.count()) / 1000, 'f',
                                              1)),
                     Qt::AlignRight));
    }
}

void MarkedAnswerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The copy has its text cleared, so the style draws background, selection and focus but no
    // text; the marks are drawn over it.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
    const QColor normal = option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // Saving the painter keeps this cell's clip, font and pen from reaching other cells.
    painter->save();
    painter->setClipRect(area);
    QFont font = option.font;
    int x = area.left() + 3;
    for (const QVariant& entry : index.data(LatestAnswersTable::kMarksRole).toList()) {
        const QVariantList pair = entry.toList();
        const auto kind = static_cast<MarkedCharacter::Kind>(pair.value(1).toInt());
        // Right characters draw plainly; Missing ones as a bold red _ without underline; any other
        // kind as its own text, bold, red and underlined.
        const bool marked = kind != MarkedCharacter::Kind::Right;
        const QString text =
            kind == MarkedCharacter::Kind::Missing ? QStringLiteral("_") : pair.value(0).toString();
        font.setUnderline(marked && kind != MarkedCharacter::Kind::Missing);
        font.setBold(marked);
        painter->setFont(font);
        painter->setPen(marked ? kMarkColour : normal);
        const QFontMetrics metrics(font);
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        // x moves on by the width in the font just set, so bold characters take their wider
        // advance; text past the right edge is cut by the clip.
        x += metrics.horizontalAdvance(text);
    }
    painter->restore();
}

}  // namespace rp::journal
