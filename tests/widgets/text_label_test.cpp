// The label that lays out each text once must size and paint exactly as a QLabel does, with the
// program's fonts, the alignments its windows use and the texts its counters show; and where it
// cannot (rich text, wrapping, a frame, an empty text) it must be QLabel.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include "widgets/application_look.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"

using rp::TextLabel;

namespace {

// A parent with a patterned face, so the text's edges blend with something that varies.
class Face final : public QWidget {
  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(20, 40, 90));
        painter.fillRect(QRect(0, 0, width() / 3, height()), QColor(200, 160, 40));
        painter.setPen(QColor(250, 250, 250));
        for (int x = 0; x < width(); x += 7) {
            // Each line slants by the face's height, so it runs corner to corner and the backdrop
            // varies under any text position.
            painter.drawLine(x, 0, x + height(), height());
        }
    }
};

// The labels are children of face, so they are destroyed with the Pair.
struct Pair {
    Face face;
    QLabel* plain;
    TextLabel* laid;
};

// Sets the same text on a QLabel and a TextLabel side by side, sized as the program sizes them.
void setUp(Pair& pair, const QString& text, const QFont& font, Qt::Alignment alignment,
           bool autoSized, QSize box) {
    pair.face.resize(300, 60);
    pair.plain = new QLabel(&pair.face);
    pair.laid = new TextLabel(&pair.face);
    // The cast gives both pointers one type for the initializer list; each label then gets the
    // same font, red text, alignment, position and size.
    for (QLabel* label : {pair.plain, static_cast<QLabel*>(pair.laid)}) {
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(230, 30, 30));
        label->setPalette(palette);
        label->setAlignment(alignment);
        label->move(3, 5);
        label->setText(QStringLiteral("0"));
        label->adjustSize();  // a text before, as a counter has
        label->setText(text);
        if (autoSized) {
            label->adjustSize();
        } else {
            label->resize(box);
        }
    }
}

// Hides the other label first, so the grab of the face shows exactly one label over the pattern.
QImage pixelsOf(QWidget& face, QLabel* shown, QLabel* hidden) {
    hidden->hide();
    shown->show();
    return face.grab().toImage();
}

}  // namespace

class TextLabelTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        // Applies the program's application setup once, before any row runs, so both labels see
        // the program's styling.
        rp::prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void sizesAndPaintsAsQLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("autoSized");
        QTest::addColumn<QSize>("box");
        // Alignments are stored as int in the data rows and turned back into Qt::Alignment when
        // fetched.
        const int leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
        const int leftTop = Qt::AlignLeft | Qt::AlignTop;
        QTest::newRow("elapsed time")
            << "12.3" << rp::fonts::heavy(12) << leftCentred << true << QSize();
        QTest::newRow("score") << "4500" << rp::fonts::heavy(15.75) << leftCentred << true
                               << QSize();
        QTest::newRow("countdown")
            << " 7" << rp::fonts::heavy(20.25) << leftCentred << true << QSize();
        QTest::newRow("status line, Japanese")
            << QString::fromUtf8("桁数は残り  3 桁です。") << rp::fonts::gothic(9.75, true)
            << leftCentred << true << QSize();
        QTest::newRow("accuracy") << "66.67%" << rp::fonts::heavy(9.75) << leftTop << true
                                  << QSize();
        QTest::newRow("taller box, centred")
            << "0.5" << rp::fonts::heavy(12) << leftCentred << false << QSize(60, 31);
        QTest::newRow("lower box, centred")
            << "0.5" << rp::fonts::heavy(12) << leftCentred << false << QSize(60, 9);
        QTest::newRow("taller box, top")
            << "98" << rp::fonts::sans(8.25, true) << leftTop << false << QSize(40, 30);
        // Left to QLabel:
        QTest::newRow("empty") << "" << rp::fonts::heavy(12) << leftCentred << true << QSize();
        QTest::newRow("rich text")
            << "<b>1</b>2" << rp::fonts::heavy(12) << leftCentred << true << QSize();
        QTest::newRow("two lines")
            << "1\n2" << rp::fonts::heavy(12) << leftCentred << true << QSize();
        QTest::newRow("centred across")
            << "42" << rp::fonts::heavy(12) << int(Qt::AlignCenter) << false << QSize(80, 30);
        QTest::newRow("right-aligned")
            << "42" << rp::fonts::heavy(12) << int(Qt::AlignRight | Qt::AlignVCenter) << false
            << QSize(80, 30);
    }

    void sizesAndPaintsAsQLabel() {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(int, alignment);
        QFETCH(bool, autoSized);
        QFETCH(QSize, box);
        Pair pair;
        setUp(pair, text, font, Qt::Alignment(alignment), autoSized, box);
        // Size hints, minimum size hint and geometry must agree before the pixels are compared, so
        // a size mismatch fails on its own line.
        QCOMPARE(pair.laid->sizeHint(), pair.plain->sizeHint());
        QCOMPARE(pair.laid->minimumSizeHint(), pair.plain->minimumSizeHint());
        QCOMPARE(pair.laid->geometry(), pair.plain->geometry());
        const QImage plain = pixelsOf(pair.face, pair.plain, pair.laid);
        const QImage laid = pixelsOf(pair.face, pair.laid, pair.plain);
        QCOMPARE(laid, plain);
    }

    void followsChangesOfTextFontAndColour() {
        Pair pair;
        setUp(pair, QStringLiteral("1.0"), rp::fonts::heavy(12), Qt::AlignLeft | Qt::AlignVCenter,
              true, {});
        // Equal means identical pixels in both directions and an equal size hint, checked after
        // each change below.
        const auto same = [&pair] {
            return pixelsOf(pair.face, pair.laid, pair.plain) ==
                       pixelsOf(pair.face, pair.plain, pair.laid) &&
                   pair.laid->sizeHint() == pair.plain->sizeHint();
        };
        QVERIFY(same());
        for (QLabel* label : {pair.plain, static_cast<QLabel*>(pair.laid)}) {
            label->setText(QStringLiteral("100.0"));
            label->adjustSize();
        }
        QVERIFY(same());
        for (QLabel* label : {pair.plain, static_cast<QLabel*>(pair.laid)}) {
            label->setFont(rp::fonts::gothic(20));
            label->adjustSize();
        }
        QVERIFY(same());
        for (QLabel* label : {pair.plain, static_cast<QLabel*>(pair.laid)}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 200, 0));
            label->setPalette(palette);
        }
        QVERIFY(same());
        for (QLabel* label : {pair.plain, static_cast<QLabel*>(pair.laid)}) {
            // Disabling switches both labels to the disabled look, which must also match.
            label->setEnabled(false);
        }
        QVERIFY(same());
    }

    // With a backdrop the label is opaque and paints the backdrop's piece beneath its text: the
    // same pixels as the label painted over the parent, when the backdrop pictures the parent.
    void backdropPaintsWhatLiesBeneath() {
        Pair pair;
        setUp(pair, QStringLiteral("3.7"), rp::fonts::heavy(12), Qt::AlignLeft | Qt::AlignVCenter,
              true, {});
        // The reference image: the label drawn transparently over the face, with the plain label
        // hidden.
        const QImage transparent = pixelsOf(pair.face, pair.laid, pair.plain);
        pair.laid->hide();
        // A grab of the face without the label: the picture of what lies beneath it.
        const QPixmap face = pair.face.grab();
        pair.laid->show();
        int asked = 0;
        // The callback returns the grabbed face by reference; asked shows whether painting used
        // it.
        pair.laid->setBackdrop([&face, &asked]() -> const QPixmap& {
            ++asked;
            return face;
        });
        QVERIFY(pair.laid->testAttribute(Qt::WA_OpaquePaintEvent));
        // Painted opaque from the backdrop, the result must equal the transparent painting pixel
        // for pixel.
        QCOMPARE(pair.face.grab().toImage(), transparent);
        QVERIFY(asked > 0);
        // An empty function removes the backdrop, which must clear the opaque attribute and keep
        // the same pixels.
        pair.laid->setBackdrop({});
        QVERIFY(!pair.laid->testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(pair.face.grab().toImage(), transparent);
    }
};

// Builds the application object and runs each private slot; data rows run their test once per row.
QTEST_MAIN(TextLabelTest)
#include "text_label_test.moc"
