/*
 * Attaches a sentence highlighter to a QTextEdit, sets text and reads back the formats it left on
 * each block's layout. Element 0 is a paragraph's first sentence, 2 its last and 1 whatever lies
 * between. Ranges are matched to elements by background colour, so structureRanges can only tell
 * them apart while style 0, the one that paints backgrounds, is active. A counting subclass
 * records highlighting passes, which lets the last test separate setter calls that repaint from
 * those that change nothing.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ParagraphStructureHighlighter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using Orvan::UIUtil::ParagraphStructureHighlighter;

namespace {

// Counts how often paragraphs are highlighted, to see when a setter rehighlights.
class CountingStructureHighlighter : public ParagraphStructureHighlighter
{
public:
    using ParagraphStructureHighlighter::ParagraphStructureHighlighter;
    // Goes up by one per paragraph, so a full pass over a two-paragraph document adds two. Tests
    // reset it after setup, because setting the text already highlights.
    int blocks = 0;

protected:
    // Must forward to the base class, or the paragraphs would be counted but left without ranges.
    void highlightBlock(const QString &text) override
    {
        ++blocks;
        ParagraphStructureHighlighter::highlightBlock(text);
    }
};

// The marked ranges of a paragraph as "start+length:element", the element found by the
// range's background colour.
QString structureRanges(const QTextBlock &block, const ParagraphStructureHighlighter &highlighter)
{
    QStringList parts;
    const QVector<QTextLayout::FormatRange> ranges = block.layout()->formats();
    for (const QTextLayout::FormatRange &range : ranges) {
        // Stays -1 when no element has the range's colour. If two elements shared a colour, the
        // higher number would win, as the loop doesn't stop at a match.
        int element = -1;
        for (int e = 0; e < 3; ++e) {
            if (range.format.background().color() == highlighter.elementColor(e))
                element = e;
        }
        parts << QStringLiteral("%1+%2:%3").arg(range.start).arg(range.length).arg(element);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class tst_ParagraphStructure : public QObject
{
    Q_OBJECT
private slots:
    void sentences_data();
    void sentences();
    void styles_data();
    void styles();
    void disabledLeavesTextAlone();
    void settersRehighlightOnlyOnChange();
};

void tst_ParagraphStructure::sentences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ranges");
    QTest::newRow("one sentence") << "Just one sentence here." << "0+23:0";
    QTest::newRow("no full stop") << "a fragment" << "0+10:0";
    // The space after a full stop belongs to the sentence before it: "First one. " is 11
    // characters, so the second range starts at 11. With two sentences there is no element 1.
    QTest::newRow("two sentences") << "First one. Second one." << "0+11:0 11+11:2";
    QTest::newRow("three sentences") << "One. Two. Three." << "0+5:0 5+5:1 10+6:2";
    // Middle sentences merge into one range: "C d. " and "E f. " take 5 characters each, giving
    // 5+10.
    QTest::newRow("four sentences") << "A b. C d. E f. G h." << "0+5:0 5+10:1 15+4:2";
    QTest::newRow("empty paragraph") << "" << "";
}

void tst_ParagraphStructure::sentences()
{
    QFETCH(QString, text);
    QFETCH(QString, ranges);
    QTextEdit edit;
    ParagraphStructureHighlighter highlighter(&edit);
    // The highlighter is attached before the text is set and marks it as it changes, so the layout
    // can be read at once, without running the event loop.
    edit.setPlainText(text);
    QCOMPARE(structureRanges(edit.document()->firstBlock(), highlighter), ranges);
}

void tst_ParagraphStructure::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("expected"); // background / foreground / underline style / underline colour
    const QString c0 = QStringLiteral("#f3c2c2");
    const QString c1 = QStringLiteral("#f1e96d");
    const QString c2 = QStringLiteral("#bdefac");
    // The number after "ul" is the QTextCharFormat underline style: 1 single, 2 dash, 3 dot, 4
    // dash-dot, 6 wave. Styles 2 and 3 colour the line, while style 4 tells elements apart by
    // pattern alone and sets no colour.
    QTest::newRow("0 first: background") << 0 << 0 << "bg " + c0;
    QTest::newRow("0 last: background") << 0 << 2 << "bg " + c2;
    QTest::newRow("1 middle: text colour") << 1 << 1 << "fg " + c1;
    QTest::newRow("2 first: underline") << 2 << 0 << "ul 1 " + c0;
    QTest::newRow("3 last: wave") << 3 << 2 << "ul 6 " + c2;
    QTest::newRow("4 first: dash, no colour") << 4 << 0 << "ul 2 none";
    QTest::newRow("4 middle: dot") << 4 << 1 << "ul 3 none";
    QTest::newRow("4 last: dash-dot") << 4 << 2 << "ul 4 none";
    QTest::newRow("unknown style: nothing") << 9 << 0 << "";
}

void tst_ParagraphStructure::styles()
{
    QFETCH(int, style);
    QFETCH(int, element);
    QFETCH(QString, expected);
    QTextEdit edit;
    ParagraphStructureHighlighter highlighter(&edit);
    highlighter.setStyle(style);
    const QTextCharFormat format = highlighter.elementFormat(element);
    QString got;
    // Reports the first property found, in this order, so a format with both a background and an
    // underline would show up as "bg" only.
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        got = QStringLiteral("bg ") + format.background().color().name();
    else if (format.hasProperty(QTextFormat::ForegroundBrush))
        got = QStringLiteral("fg ") + format.foreground().color().name();
    else if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        got = QStringLiteral("ul %1 %2")
                  .arg(int(format.underlineStyle()))
                  .arg(format.hasProperty(QTextFormat::TextUnderlineColor) ? format.underlineColor().name()
                                                                            : QStringLiteral("none"));
    QCOMPARE(got, expected);

    // An unknown style leaves a paragraph unmarked.
    edit.setPlainText(QStringLiteral("One. Two. Three."));
    // Compares two yes/no answers, so each known style must also produce ranges in real text, not
    // just a format from elementFormat.
    QCOMPARE(edit.document()->firstBlock().layout()->formats().isEmpty(), expected.isEmpty());
}

void tst_ParagraphStructure::disabledLeavesTextAlone()
{
    QTextEdit edit;
    ParagraphStructureHighlighter highlighter(&edit);
    edit.setPlainText(QStringLiteral("One. Two. Three.\nFour. Five."));
    // Proves there were ranges to begin with; without this the emptiness checks below would pass
    // even if nothing was ever marked.
    QVERIFY(!edit.document()->firstBlock().layout()->formats().isEmpty());
    highlighter.setEnabled(false);
    QVERIFY(!highlighter.enabled());
    QVERIFY(edit.document()->firstBlock().layout()->formats().isEmpty());
    QVERIFY(edit.document()->lastBlock().layout()->formats().isEmpty());
    highlighter.setEnabled(true);
    // Enabling again marks the existing text without a new edit: "Four. " is 6 characters and
    // "Five." the remaining 5.
    QCOMPARE(structureRanges(edit.document()->lastBlock(), highlighter), QStringLiteral("0+6:0 6+5:2"));
}

void tst_ParagraphStructure::settersRehighlightOnlyOnChange()
{
    QTextEdit edit;
    CountingStructureHighlighter highlighter(&edit);
    edit.setPlainText(QStringLiteral("One. Two.\nThree."));
    highlighter.blocks = 0;

    // None of these five calls may cause a pass: the colour is the one already set, 3 and -1 lie
    // outside elements 0 to 2, and style 0 and enabled are the starting state.
    highlighter.setElementColor(1, highlighter.elementColor(1));
    highlighter.setElementColor(3, Qt::red);
    highlighter.setElementColor(-1, Qt::red);
    highlighter.setStyle(0);
    highlighter.setEnabled(true);
    QCOMPARE(highlighter.blocks, 0);

    // Each real change below rehighlights both paragraphs once, so the count goes 2, 4, 6.
    // Disabling needs a pass too, since that is what removes the old ranges.
    highlighter.setElementColor(2, Qt::red);
    QCOMPARE(highlighter.blocks, 2);
    QCOMPARE(highlighter.elementColor(2), QColor(Qt::red));
    QCOMPARE(structureRanges(edit.document()->firstBlock(), highlighter), QStringLiteral("0+5:0 5+4:2"));
    highlighter.setStyle(3);
    QCOMPARE(highlighter.blocks, 4);
    highlighter.setEnabled(false);
    QCOMPARE(highlighter.blocks, 6);
}

TW_TEST_MAIN(tst_ParagraphStructure)
#include "tst_paragraphstructure.moc"
