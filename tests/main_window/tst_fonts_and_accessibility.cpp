// Every Japanese text of the main window, its menus, the splash and the help window is drawn by
// a face that has its glyphs (no empty boxes), and the controls are named for assistive tools.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QToolTip>

#include "engine/texts.h"
#include "main_window/help_window.h"
#include "main_window/help_window_names.h"
#include "main_window/main_window_names.h"
#include "main_window/main_window_texts.h"
#include "main_window/splash_window.h"
#include "platform/qt/qt_text.h"
#include "tests/main_window/main_window_rig.h"
#include "widgets/help_texts.h"

using rp::test::MainWindowRig;
namespace name = rp::names::main_window;

namespace {

// Returns the characters of `text` that the font `font` resolves to cannot draw, and the face
// when it is not the one asked for.
QString missingGlyphs(const QFont& font, const QString& text) {
    // QFontInfo reports the family the font actually resolved to, so comparing it with the
    // requested family catches a silent fallback to another face, even when the text itself is
    // empty.
    QString missing;
    const QFontInfo info(font);
    if (info.family() != font.family()) {
        missing += QStringLiteral("[face %1 instead of %2]").arg(info.family(), font.family());
    }
    // toUcs4 yields whole code points, so characters outside the basic plane are checked once
    // rather than as two surrogate halves.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char32_t c : text.toUcs4()) {
        if (c != U' ' && !raw.supportsCharacter(c)) {
            missing += QString::fromUcs4(&c, 1);
        }
    }
    return missing;
}

// Gives the visible text of the four kinds of control that carry one; any other widget yields an
// empty string, which the caller skips.
QString textOf(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

// Walks the accessibility tree depth first and indexes nodes by their object's name; a later node
// with the same name replaces an earlier one, and unnamed nodes are still descended into so their
// named children are found.
void collect(QAccessibleInterface* node, QHash<QString, QAccessibleInterface*>& byName) {
    if (node == nullptr) {
        return;
    }
    if (node->object() != nullptr && !node->object()->objectName().isEmpty()) {
        byName.insert(node->object()->objectName(), node);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collect(node->child(i), byName);
    }
}

}  // namespace

class FontsAndAccessibility : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { rp::test::prepareTestApplication(); }

    // The window is shown first so that fonts are resolved as they will be drawn.
    void mainWindowTextsHaveTheirGlyphs() {
        MainWindowRig rig;
        rig.showMain();
        for (QWidget* widget : rig.window->findChildren<QWidget*>()) {
            const QString text = textOf(widget);
            if (!text.isEmpty()) {
                QVERIFY2(missingGlyphs(widget->font(), text).isEmpty(),
                         qPrintable(widget->objectName() + QLatin1String(": ") +
                                    missingGlyphs(widget->font(), text)));
            }
        }
        // Tool tips are drawn in the tool-tip font, not the widget's, so each is checked against
        // QToolTip::font(); a widget without a tool tip still fails if that font falls back to
        // another face.
        for (QWidget* widget : rig.window->findChildren<QWidget*>()) {
            QVERIFY2(missingGlyphs(QToolTip::font(), widget->toolTip()).isEmpty(),
                     qPrintable(widget->objectName()));
        }
        // Menu titles are drawn by the menu bar and their items by the menu itself, so each is
        // checked against the font of what draws it.
        const QFont menuFont = rig.window->menuBar()->font();
        for (QMenu* menu : rig.window->menuBar()->findChildren<QMenu*>()) {
            QVERIFY(missingGlyphs(menuFont, menu->title()).isEmpty());
            for (QAction* action : menu->actions()) {
                QVERIFY2(missingGlyphs(menu->font(), action->text()).isEmpty(),
                         qPrintable(action->objectName()));
            }
        }
    }

    // Texts the engine writes only in later states are checked against the font of the control
    // that will show them, so no training state has to be reached and the window need not be
    // shown.
    void textsTheEngineWritesHaveTheirGlyphs() {
        MainWindowRig rig;
        const struct {
            const char* control;
            std::string_view text;
        } rows[] = {
            {name::kVerdict, rp::texts::training::kCorrect},
            {name::kVerdict, rp::texts::training::kWrong},
            {name::kVerdict, rp::texts::training::kTimedOut},
            {name::kStatusLine, rp::texts::training::kDigitCountRefused},
            {name::kStatusLine, rp::texts::training::kDisplaySecondsRefused},
            {name::kStatusLine, rp::texts::training::kLengthMatches},
            {name::kStatusLine, rp::texts::training::kLengthExceeded},
            {name::kStatusLine, rp::texts::training::kRemainingBefore},
            {name::kStatusLine, rp::texts::training::kRemainingAfter},
            {name::kCharModeIndicator, rp::texts::training::kLettersMode},
            {name::kCharModeIndicator, rp::texts::training::kMixedMode},
            {name::kSeriesModeIndicator, rp::texts::training::kSeriesAutomatic},
            {name::kReverseModeIndicator, rp::texts::training::kReverseOn},
            {name::kPauseNotice, rp::texts::training::kPauseNotice},
            {name::kRemainingProblemsCaption, rp::texts::training::kRemainingProblemsCaption},
            {name::kProblemDisplay, rp::texts::training::kStartPrompt}};
        for (const auto& row : rows) {
            const QFont font = rig.find<QWidget>(row.control)->font();
            QVERIFY2(missingGlyphs(font, rp::toQString(row.text)).isEmpty(), row.control);
        }
        // The quit question and the help explanation are shown in message boxes, which use the
        // application font.
        const QFont appFont = QApplication::font();
        for (const std::string_view message :
             {rp::texts::main_window::kQuitQuestion, rp::texts::main_window::kAboutHelp}) {
            QVERIFY(missingGlyphs(appFont, rp::toQString(message)).isEmpty());
        }
    }

    void splashAndHelpWindowTextsHaveTheirGlyphs() {
        MainWindowRig rig;
        // The splash is looked up only after load() has run.
        rig.window->load();
        for (QLabel* label : rig.window->splash()->findChildren<QLabel*>()) {
            QVERIFY2(missingGlyphs(label->font(), label->text()).isEmpty(),
                     qPrintable(label->objectName()));
        }
        rig.help.showWindow();
        const QFont helpFont =
            rig.help.window()
                ->findChild<QWidget*>(QString::fromLatin1(rp::names::help_window::kText))
                ->font();
        // Help identifiers are taken as consecutive from 1 to kHelpIdCount; each failure names the
        // number of the text whose glyphs are missing.
        for (int id = 1; id <= rp::kHelpIdCount; ++id) {
            const QString text = rp::toQString(rp::helpText(static_cast<rp::HelpId>(id)));
            QVERIFY2(missingGlyphs(helpFont, text).isEmpty(), qPrintable(QString::number(id)));
        }
        QVERIFY(missingGlyphs(helpFont, rig.help.window()->windowTitle()).isEmpty());
    }

    // One problem answered with its key and checked gives the score fields the values of a single
    // correct answer: verdict, " 100%" accuracy, score 100 and a correct count of 1.
    void controlsAreNamedForAssistiveTools() {
        MainWindowRig rig;
        rig.showMain();
        rig.startAndType();
        rig.click(rig.find<QWidget>(name::kCheckButton));
        QHash<QString, QAccessibleInterface*> byName;
        collect(QAccessible::queryAccessibleInterface(rig.window.get()), byName);
        const struct {
            const char* control;
            const char* name;
            QAccessible::Role role;
        } rows[] = {
            {name::kStartButton, "開　始", QAccessible::Button},
            {name::kClearButton, "クリア", QAccessible::Button},
            {name::kDefaultsButton, "初期値", QAccessible::Button},
            {name::kResultsButton, "成績表示", QAccessible::Button},
            {name::kShowRemainingDigitsBox, "入力中に残りの桁数を表示する。",
             QAccessible::CheckBox},
            {name::kShowRemainingTimeBox, "暗記の残り時間を表示する。", QAccessible::CheckBox},
            {name::kDisplayTimeBox, "時間", QAccessible::EditableText},
            {name::kAnswerBox, "Enter the figure which you remembered", QAccessible::EditableText},
            {name::kCorrectCount, "正解数", QAccessible::EditableText},
            {name::kWrongCount, "不正解数", QAccessible::EditableText},
            {name::kAnsweredCount, "全回答数", QAccessible::EditableText},
            {name::kCharModeIndicator, "MODE : 数字入力", QAccessible::StaticText},
            {name::kSeriesModeIndicator, "Sub MODE : 手動", QAccessible::StaticText},
            {name::kReverseModeIndicator, "Reverse MODE : OFF", QAccessible::StaticText},
            {name::kVerdict, "正解!!", QAccessible::StaticText},
            {name::kAccuracy, " 100%", QAccessible::StaticText},
            {name::kScore, "100", QAccessible::StaticText},
            {name::kScoreCaption, "スコア :", QAccessible::StaticText}};
        // Names are compared exactly, including full-width and leading spaces, since that is what
        // an assistive tool reads out.
        for (const auto& row : rows) {
            QAccessibleInterface* node = byName.value(QString::fromLatin1(row.control));
            QVERIFY2(node != nullptr, row.control);
            QCOMPARE(node->text(QAccessible::Name), QString::fromUtf8(row.name));
            QCOMPARE(node->role(), row.role);
        }
        // On Linux a combo box is named by its text and labelled by a relation to its caption.
        QAccessibleInterface* combo = byName.value(QString::fromLatin1(name::kDigitCountBox));
        // The combo box is not in the table because its accessible name follows its current text;
        // the caption is found through a Label relation instead.
        QCOMPARE(combo->role(), QAccessible::ComboBox);
        const auto labels = combo->relations(QAccessible::Label);
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const auto& relation) {
            return relation.first->text(QAccessible::Name) == QString::fromUtf8("桁数");
        }));
        // The remembered string is read out once it is shown again beside the verdict.
        QCOMPARE(byName.value(QString::fromLatin1(name::kProblemDisplay))->text(QAccessible::Name),
                 rig.find<QLabel>(name::kAnswerKey)->text());
        // The counters are read through the Value text as well, so a tool hears the count and not
        // only the field's name.
        QCOMPARE(byName.value(QString::fromLatin1(name::kCorrectCount))->text(QAccessible::Value),
                 QStringLiteral("1"));
    }
};

// QTEST_MAIN creates the QApplication that prepareTestApplication() expects to find.
QTEST_MAIN(FontsAndAccessibility)
#include "tst_fonts_and_accessibility.moc"
