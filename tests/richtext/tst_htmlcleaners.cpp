/*
 * Checks the functions that remove or rewrite parts of an HTML text: empty markup, the frame
 * around a document, attributes, whole elements, single tags, and the text and targets of links to
 * an idea's UUID. Each test compares the complete result, so what must be left alone counts as
 * much as what is changed. The functions work on text and not on a parsed tree, which is why many
 * rows hold broken or oddly cased markup. The link tests share two fixed UUIDs, one as the link
 * being looked for and one as the bystander or new target.
 */
#include <QTest>

#include "richtext/HtmlFragments.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::UIUtil;

class tst_HtmlCleaners : public QObject
{
    Q_OBJECT
private slots:
    void emptyMarkup_data();
    void emptyMarkup();
    void stripFrame();
    void removeAttributes_data();
    void removeAttributes();
    void elements_data();
    void elements();
    void openingTags_data();
    void openingTags();
    void anchorText_data();
    void anchorText();
    void retargetAnchors();
    void retargetLeavesOtherLinks();
    void retargetUrl();

private:
    // QUuid::toString() writes the braces by default, so anchors built from these members read
    // "#{1111...}". The URL test asks for the form without braces instead.
    const QUuid m_idea{QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
    const QUuid m_other{QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}")};
};

void tst_HtmlCleaners::emptyMarkup_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("all occurrences") << "a<b></b>b<i></i>c<b></b>" << "abc";
    QTest::newRow("paragraphs") << "<p></p>x<p><br /></p>" << "x";
    // The heading pattern is an upper-case H tag holding nothing but a left-over </a>. It covers
    // two-digit numbers too, and the next row shows that lower-case headings are not matched.
    QTest::newRow("upper-case heading") << "x<H3></a></H3>y<H13></a></H13>" << "xy";
    QTest::newRow("lower-case heading stays") << "<h3></a></h3>" << "<h3></a></h3>";
    QTest::newRow("blank inside stays") << "<b> </b>" << "<b> </b>";
    // Removing <i></i> leaves <b></b> behind, and that pair is not looked at again. Markup nested
    // in this way needs a further call for each level.
    QTest::newRow("single pass") << "<b><i></i></b>" << "<b></b>";
}

void tst_HtmlCleaners::emptyMarkup()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(removeEmptyMarkup(html), cleaned);
}

void tst_HtmlCleaners::stripFrame()
{
    const QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">p {}</style></head>"
        "<body style=\" font-size:9pt;\">\n"
        "<p style=\"margin:0px;\">Text</p>\n"
        "<p style=\"margin:0px;\"><br /></p></body></html>");
    // The doctype and the html and body tags go, while the head element stays. Line breaks between
    // the removed parts remain, the paragraph loses its style but keeps the blank before ">", and
    // the last paragraph, holding only <br />, disappears.
    QCOMPARE(stripHtmlFrame(html),
             QStringLiteral("\n<head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">p {}</style></head>"
                            "\n<p >Text</p>\n"));
}

void tst_HtmlCleaners::removeAttributes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");

    // A tag with attributes is written anew: names in lower case and sorted, values in double
    // quotes, one blank before ">". So Id=2 class='c' becomes class="c" id="2". A bare <p> is not
    // rewritten and gains no blank.
    QTest::newRow("style removed, others sorted")
        << "<p style=\"a\" Id=2 class='c'>x</p>" << "<p class=\"c\" id=\"2\" >x</p>";
    QTest::newRow("bare tag untouched") << "<p>x</p>" << "<p>x</p>";
    QTest::newRow("no closing bracket") << "<p style=1" << "<p style=1";
    QTest::newRow("every paragraph") << "<p style=1>a<p style=2>b" << "<p >a<p >b";
    QTest::newRow("values stay escaped") << "<p title=\"a&amp;b\" style=1>" << "<p title=\"a&amp;b\" >";
}

void tst_HtmlCleaners::removeAttributes()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(removeTagAttributes(html, QStringLiteral("p"), {QStringLiteral("style")}), cleaned);
}

void tst_HtmlCleaners::elements_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("cleaned");

    QTest::newRow("one") << "a<head>x</head>b" << "ab";
    QTest::newRow("two") << "<head>x</head>a<head>y</head>b" << "ab";
    QTest::newRow("no opening tag") << "a</head>b" << "a</head>b";
    QTest::newRow("with attributes not matched") << "<head id=1>x</head>" << "<head id=1>x</head>";
    // The closing tag is looked for behind the opening one. The </head> at the start is passed
    // over and stays, and <head>b</head> is cut out, leaving "</head>ac".
    QTest::newRow("closing tag before opening") << "</head>a<head>b</head>c" << "</head>ac";
    QTest::newRow("unclosed") << "<head>x" << "<head>x";
}

void tst_HtmlCleaners::elements()
{
    QFETCH(QString, html);
    QFETCH(QString, cleaned);
    QCOMPARE(removeElements(html, QStringLiteral("head")), cleaned);
}

void tst_HtmlCleaners::openingTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("cleaned");

    // After a removal the search must go on at the same position, or the second of two adjacent
    // tags would be skipped.
    QTest::newRow("two in a row") << "<b><b>x" << "b" << "x";
    QTest::newRow("with attributes") << "<body class=\"x\">t</body>" << "body" << "t</body>";
    // The name is compared with what follows "<", so passing "/body" removes closing tags with the
    // same function.
    QTest::newRow("closing tags") << "t</body>u</body>" << "/body" << "tu";
    QTest::newRow("unterminated") << "a<body" << "body" << "a<body";
}

void tst_HtmlCleaners::openingTags()
{
    QFETCH(QString, html);
    QFETCH(QString, tag);
    QFETCH(QString, cleaned);
    QCOMPARE(removeOpeningTags(html, tag), cleaned);
}

void tst_HtmlCleaners::anchorText_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("replaced");

    QTest::newRow("plain") << "Old" << "New" << "New";
    // Only the inner text is exchanged. Brackets around it and an enclosing span survive, so
    // "(Old)" becomes "(New)".
    QTest::newRow("brackets kept") << "(Old)" << "New" << "(New)";
    QTest::newRow("square brackets") << "[12]" << "13" << "[13]";
    QTest::newRow("span kept") << "<span style=\"color:#ff0000;\">Old</span>" << "New"
                               << "<span style=\"color:#ff0000;\">New</span>";
    QTest::newRow("new text escaped") << "Old" << "a<b>&" << "a&lt;b&gt;&amp;";
    // The content has no ">" of its own, and the one in the </a> behind it must not be taken as
    // the end of the span tag. The anchor is left as it was.
    QTest::newRow("open tag never ends") << "<span" << "New" << "<span";
    QTest::newRow("empty") << "" << "New" << "";
}

void tst_HtmlCleaners::anchorText()
{
    QFETCH(QString, content);
    QFETCH(QString, newText);
    QFETCH(QString, replaced);

    const QString target = QStringLiteral("<a href=\"#%1\">").arg(m_idea.toString());
    // The second anchor points to another UUID, so it shows that only the link to the wanted idea
    // gets the new text.
    const QString other = QStringLiteral("<a href=\"#%1\">Other</a>").arg(m_other.toString());
    const QString html = QStringLiteral("x ") + target + content + QStringLiteral("</a> ") + other;
    QCOMPARE(replaceAnchorText(html, m_idea, newText),
             QString(QStringLiteral("x ") + target + replaced + QStringLiteral("</a> ") + other));
}

void tst_HtmlCleaners::retargetAnchors()
{
    // The same %1 appears twice and a single arg() call fills both places. Both link forms,
    // "#uuid" and "://#uuid", have to be found; the rewritten tags use only "#uuid", with the
    // attributes sorted so that href stands before title.
    const QString html = QStringLiteral("see <a title=\"T\" href=\"#%1\">A</a> and <a href=\"://#%1\">B</a>")
                             .arg(m_idea.toString());
    QCOMPARE(retargetUuidAnchors(html, m_idea, m_other),
             QStringLiteral("see <a href=\"#%1\" title=\"T\" >A</a> and <a href=\"#%1\" >B</a>").arg(m_other.toString()));

    // Equal or null UUIDs leave the text alone and must not loop.
    QCOMPARE(retargetUuidAnchors(html, m_idea, m_idea), html);
    QCOMPARE(retargetUuidAnchors(html, QUuid(), m_other), html);
}

void tst_HtmlCleaners::retargetLeavesOtherLinks()
{
    // Neither link matches m_idea, so the text must come back exactly as it was, without the
    // reordering and the extra blank that a rewritten tag gets.
    const QString html = QStringLiteral("x<a href=\"http://example.org\">w</a><a href=\"#%1\">o</a>").arg(m_other.toString());
    QCOMPARE(retargetUuidAnchors(html, m_idea, QUuid::createUuid()), html);
}

void tst_HtmlCleaners::retargetUrl()
{
    const QString oldText = m_idea.toString(QUuid::WithoutBraces);
    const QUrl url(QStringLiteral("file:///maps/a.map#") + oldText);
    const QUrl moved = retargetUrlFragment(url, m_idea, m_other);
    QCOMPARE(moved.fragment(), m_other.toString(QUuid::WithoutBraces));
    QCOMPARE(moved.path(), url.path());

    // "top" is not the UUID being replaced, so the URL is returned unchanged.
    const QUrl unrelated(QStringLiteral("https://example.org/#top"));
    QCOMPARE(retargetUrlFragment(unrelated, m_idea, m_other), unrelated);
}

TW_TEST_GUILESS_MAIN(tst_HtmlCleaners)
#include "tst_htmlcleaners.moc"
