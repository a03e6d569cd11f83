/*
 * Holds the two HTML word counters to one standard: the number of words in the plain text that a
 * QTextDocument shows of the same HTML. directHtmlWordCount may decline by returning an empty
 * optional, while htmlWordCount has to give the right number for any input. A table of fixed rows
 * states which HTML the walk must take and which it must decline; then two generators, one editing
 * a real document and one pasting markup together, feed it larger input. Both draw from seeded
 * generators, so a run repeats until a draw is added or moved.
 */
#include "richtext/HtmlWordCount.h"
#include "richtext/SharedTextDocument.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <optional>

using Orvan::UIUtil::directHtmlWordCount;
using Orvan::UIUtil::htmlWordCount;
using Orvan::UIUtil::SharedTextDocument;

namespace {

// The HTML and both counts, on one line, for a failure message.
QByteArray mismatch(const QString &html, int counted, int shown)
{
    // The copy is needed because replace changes its string in place. Both arg calls bind to the
    // literal and not to the joined text, so a %1 inside the HTML stays as it is.
    return (QString(html).replace(QLatin1Char('\n'), QLatin1String("\\n")) + QStringLiteral("  counted %1, shown %2").arg(counted).arg(shown))
        .toUtf8();
}

// The count the walk must match: the words of the text a text document shows of the HTML.
int shownWords(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return SharedTextDocument::countWords(document.toPlainText());
}

// The header Qt's writer puts before every body it writes.
const QString QtHead = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n</style></head><body style=\" font-family:'Sans'; font-size:9pt;\">\n");

// Both generators share these words to different effect. insertText takes "<tag>" and "&" as text,
// which the writer then has to escape, while appendRandomContent pastes them raw, so there they
// act as an unknown tag and a bare ampersand.
QString randomWord(QRandomGenerator &random)
{
    static const QStringList words = {QStringLiteral("plan"),  QStringLiteral("Beds"), QStringLiteral("3.14"),
                                      QStringLiteral("don't"), QStringLiteral("café"), QStringLiteral("x_y"),
                                      QStringLiteral("über"),  QStringLiteral("a-b"),  QStringLiteral("日本"),
                                      QStringLiteral("--"),    QStringLiteral("&"),    QStringLiteral("<tag>"),
                                      QStringLiteral("\"q\""), QStringLiteral("1"),    QStringLiteral("e\u0301")};
    return words.at(random.bounded(words.size()));
}

// A document made the way the text editor makes one: words in random formats, paragraphs,
// line breaks, lists, a table and pictures.
QString editedDocumentHtml(QRandomGenerator &random)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const int steps = 5 + random.bounded(40);
    for (int step = 0; step < steps; ++step) {
        QTextCharFormat format;
        format.setFontWeight(random.bounded(2) ? QFont::Bold : QFont::Normal);
        format.setFontItalic(random.bounded(3) == 0);
        format.setFontUnderline(random.bounded(4) == 0);
        if (random.bounded(5) == 0)
            format.setAnchorHref(QStringLiteral("https://example.org/?a=1&b=2"));
        if (random.bounded(6) == 0)
            format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        // Half of the twelve values, 6 to 11, fall to default and insert a word; the six cases
        // take one value each.
        switch (random.bounded(12)) {
        case 0:
            cursor.insertBlock();
            break;
        case 1:
            // A line separator breaks the line inside the paragraph, and the writer turns it into
            // a br tag rather than a new p.
            cursor.insertText(QString(QChar::LineSeparator));
            break;
        case 2:
            cursor.insertList(random.bounded(2) ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
            break;
        case 3:
            cursor.insertImage(QStringLiteral("picture%1").arg(step));
            break;
        case 4:
            // After insertTable the cursor stands in the first cell, and no later step takes it
            // out again. So a document gets at most one table, and whatever follows lands in cell
            // (0, 0), before the word inserted here, because the cursor is put back to the start
            // of the cell.
            if (!cursor.currentTable()) {
                QTextTable *table = cursor.insertTable(1 + random.bounded(2), 1 + random.bounded(3));
                cursor.insertText(randomWord(random), format);
                cursor = table->cellAt(0, 0).firstCursorPosition();
            }
            break;
        case 5:
            cursor.insertText(QStringLiteral("  "), format);
            break;
        default:
            // One word in three gets no space after it. "plan" followed by a bold "Beds" then
            // shows as planBeds, one word across a tag border.
            cursor.insertText(randomWord(random) + (random.bounded(3) ? QStringLiteral(" ") : QString()), format);
            break;
        }
    }
    return document.toHtml();
}

// HTML as it may come from anywhere: elements of known and unknown tags nested in each other,
// with attributes, entities, breaks and white space, and now and then a piece out of place.
void appendRandomContent(QRandomGenerator &random, QString &html, int depth)
{
    static const QStringList elements = {
        QStringLiteral("p"),    QStringLiteral("b"),     QStringLiteral("span"), QStringLiteral("div"),
        QStringLiteral("li"),   QStringLiteral("ul"),    QStringLiteral("a"),    QStringLiteral("address"),
        QStringLiteral("h2"),   QStringLiteral("pre"),   QStringLiteral("i"),    QStringLiteral("q"),
        QStringLiteral("td"),   QStringLiteral("table"), QStringLiteral("tr"),   QStringLiteral("font"),
        QStringLiteral("cite"), QStringLiteral("ol"),    QStringLiteral("th"),   QStringLiteral("tbody"),
        QStringLiteral("head"), QStringLiteral("body"),  QStringLiteral("html"), QStringLiteral("x"),
    };
    // The > inside the quoted href must not end the tag, and display:none takes the content out of
    // the shown text.
    static const QStringList attributes = {QString(), QStringLiteral(" style=\"color:red\""),
                                           QStringLiteral(" href='a>b'"), QStringLiteral(" style='display:none'")};
    static const QStringList leaves = {
        QStringLiteral("<br>"),  QStringLiteral("<br />"),  QStringLiteral("<img src=\"p.png\">"),
        QStringLiteral("<hr>"),  QStringLiteral("&amp;"),   QStringLiteral("&nbsp;"),
        QStringLiteral("&#233;"), QStringLiteral("&#x41;"), QStringLiteral("&lt;"),
        QStringLiteral(" "),     QStringLiteral("\n"),      QStringLiteral("\t"),
        QStringLiteral("<style>p{}</style>"), QStringLiteral("<title>t</title>"), QStringLiteral("<meta name=x>"),
    };
    static const QStringList outOfPlace = {
        QStringLiteral("<!-- note -->"), QStringLiteral("</p>"), QStringLiteral("&eacute;"),
        QStringLiteral("&#150;"),        QStringLiteral("& "),   QStringLiteral("<p/>"),
        QStringLiteral("</b>"),          QStringLiteral("<?pi?>"),
    };
    const int count = 1 + random.bounded(5);
    for (int i = 0; i < count; ++i) {
        // Of 20 values, 8 give a word, 5 a leaf, 1 a piece out of place and 6 an element. At depth
        // 4 those last six add nothing, which ends the recursion: calls run from depth 0 to 4.
        const int kind = random.bounded(20);
        if (kind < 8) {
            html += randomWord(random);
        } else if (kind < 13) {
            html += leaves.at(random.bounded(leaves.size()));
        } else if (kind < 14) {
            html += outOfPlace.at(random.bounded(outOfPlace.size()));
        } else if (depth < 4) {
            const QString tag = elements.at(random.bounded(elements.size()));
            // Three times in four index 0, the empty string, is taken outright, and the fourth
            // draw can hit it too, so 13 of 16 tags on average have no attribute.
            html += QLatin1Char('<') + tag + attributes.at(random.bounded(4) ? 0 : random.bounded(attributes.size()))
                    + QLatin1Char('>');
            appendRandomContent(random, html, depth + 1);
            // One element in eight on average is left open, so that a later end tag may have to
            // close past it.
            if (random.bounded(8))
                html += QStringLiteral("</") + tag + QLatin1Char('>');
        }
    }
}

QString randomHtml(QRandomGenerator &random)
{
    QString html;
    appendRandomContent(random, html, 0);
    return html;
}

} // namespace

// An idea's words are counted from its stored HTML as a text document would show it, without
// making one where the HTML keeps to what the walk knows.
class tst_HtmlWordCount : public QObject
{
    Q_OBJECT

private slots:
    void countsAsATextDocumentShows_data();
    void countsAsATextDocumentShows();
    void theEditorsHtmlIsCountedDirectly();
    void anyHtmlIsCountedAsShown();
};

void tst_HtmlWordCount::countsAsATextDocumentShows_data()
{
    QTest::addColumn<QString>("html");
    // True demands a direct answer and false demands that the walk declines, so a row fails in
    // either direction when the walk starts to take more or less HTML.
    QTest::addColumn<bool>("direct");

    QTest::newRow("plain words") << QStringLiteral("Dig the beds") << true;
    QTest::newRow("inline tags join") << QStringLiteral("<p>one<b>word</b> and<i> two</i></p>") << true;
    QTest::newRow("blocks part") << QStringLiteral("<p>one</p><p>two</p>three<div>four</div>") << true;
    QTest::newRow("lists and breaks") << QStringLiteral("<ul><li>a</li><li>b<br>c</li></ul>x<hr>y") << true;
    QTest::newRow("picture parts") << QStringLiteral("a<img src=\"p.png\" alt=\"no words\"/>b") << true;
    QTest::newRow("table cells part") << QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>") << true;
    // The reference for A sits inside a word, giving xAy, and the escaped brackets show <b> as
    // text that must not be read as a tag.
    QTest::newRow("entities") << QStringLiteral("caf&#233; &amp;&nbsp;x&#x41;y &lt;b&gt;") << true;
    QTest::newRow("hidden head") << QtHead + QStringLiteral("<p>shown</p></body></html>") << true;
    QTest::newRow("title and script") << QStringLiteral("<title>not</title><script>x</script>a b") << true;
    QTest::newRow("address runs on") << QStringLiteral("a<address>b</address>c") << true;
    QTest::newRow("unclosed at the end") << QStringLiteral("<p>a<b>b") << true;
    QTest::newRow("marks and underscores") << QStringLiteral("e\u0301t\u00e9 snake_case") << true;
    QTest::newRow("empty") << QString() << true;
    // From here on the walk must return an empty optional. The rows still matter for
    // htmlWordCount, which has to match the document on them as well.
    QTest::newRow("comment eats the space") << QStringLiteral("a<!-- c --> b") << false;
    QTest::newRow("end tag closing nothing") << QStringLiteral("a</p>b") << false;
    QTest::newRow("end tag past an open one") << QStringLiteral("<p><b>a</p>b") << false;
    QTest::newRow("unknown tag") << QStringLiteral("a<blink>b</blink>") << false;
    QTest::newRow("link swallows the rest") << QStringLiteral("a<link>b") << false;
    QTest::newRow("named entity") << QStringLiteral("caf&eacute;") << false;
    QTest::newRow("mapped number") << QStringLiteral("a&#150;b") << false;
    QTest::newRow("bare ampersand") << QStringLiteral("a & b") << false;
    QTest::newRow("style may hide") << QStringLiteral("<span style=\"display:none\">a</span>b") << false;
    // A style sheet as such is no reason to decline, as the header from Qt's writer above is
    // taken; this one sets display.
    QTest::newRow("style sheet may hide") << QStringLiteral("<style>b { display: none }</style><b>a</b>") << false;
    // The literal is split because \x takes as many hex digits as follow: "\x01b" would be the
    // single character 0x1b.
    QTest::newRow("control character") << QStringLiteral("a\x01" "b") << false;
    QTest::newRow("head element past the start") << QStringLiteral("<p>a</p><meta name=x>b") << false;
    QTest::newRow("text in the head") << QStringLiteral("<head>a</head>b") << false;
    QTest::newRow("cell out of its row") << QStringLiteral("a<b><td>b</td></b>") << false;
    // The row "blocks part" has its div last and is taken; here text follows the closed div.
    QTest::newRow("text after a division") << QStringLiteral("<div>a</div>b") << false;
    QTest::newRow("instruction") << QStringLiteral("a<?pi x?>b") << false;
    QTest::newRow("declaration after text") << QStringLiteral("a<!DOCTYPE x>b") << false;
    QTest::newRow("text in a table frame") << QStringLiteral("<table>a<tr><td>b</td></tr></table>") << false;
    QTest::newRow("empty paragraph tag") << QStringLiteral("a<p/>b") << false;
    QTest::newRow("lone bracket") << QStringLiteral("a < b") << false;
}

void tst_HtmlWordCount::countsAsATextDocumentShows()
{
    QFETCH(QString, html);
    QFETCH(bool, direct);

    const std::optional<int> counted = directHtmlWordCount(html);
    // Comparing has_value first also catches a walk that answers where it should decline, even if
    // its number happens to be right.
    QCOMPARE(counted.has_value(), direct);
    if (counted)
        QCOMPARE(*counted, shownWords(html));
    QCOMPARE(htmlWordCount(html), shownWords(html));
}

// Every body the text editor writes is counted without a text document, and right.
void tst_HtmlWordCount::theEditorsHtmlIsCountedDirectly()
{
    QRandomGenerator random(99);
    for (int round = 0; round < 300; ++round) {
        const QString html = editedDocumentHtml(random);
        const std::optional<int> counted = directHtmlWordCount(html);
        QVERIFY2(counted.has_value(), qPrintable(html));
        QVERIFY2(*counted == shownWords(html), mismatch(html, *counted, shownWords(html)).constData());
    }
}

// Whatever the HTML, the count is the one a text document gives; the walk answers for much of it.
void tst_HtmlWordCount::anyHtmlIsCountedAsShown()
{
    QRandomGenerator random(7);
    int answered = 0;
    const int rounds = 4000;
    for (int round = 0; round < rounds; ++round) {
        const QString html = randomHtml(random);
        const int shown = shownWords(html);
        const std::optional<int> counted = directHtmlWordCount(html);
        if (counted) {
            ++answered;
            QVERIFY2(*counted == shown, mismatch(html, *counted, shown).constData());
        }
        QVERIFY2(htmlWordCount(html) == shown, qPrintable(html));
    }
    // Without this floor a walk that declined everything would pass the loop. 4000 / 5 is 800, so
    // at least 801 rounds need a direct answer.
    QVERIFY2(answered > rounds / 5, qPrintable(QString::number(answered)));
}

TW_TEST_MAIN(tst_HtmlWordCount)
#include "tst_htmlwordcount.moc"
