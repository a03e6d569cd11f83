// The quick reader of idea bodies for the Word export against Qt's own layout: for every body
// it takes, the runs (text and the format Word is given) must be Qt's, split where Qt splits
// them, so the export's calls and its .docx stay what they were.
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/export/office/HtmlRunReader.h"
#include "persistence/export/office/MSDocxExporter.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/persistence/export/WordExportTest.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace Orvan::Persistence;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using TestSupport::zipMember;

namespace {

// Used for failure messages. A normal-weight underlined link "a" to "#x" reads [a|w400 u a=#x],
// and paragraphs are parted by " / ", so an empty paragraph shows as nothing between two slashes.
// An anchor with an empty address still prints " a=", which tells it from a run without a link.
QString describeRuns(const QVector<HtmlRunBlock> &blocks)
{
    QStringList out;
    for (const HtmlRunBlock &block : blocks) {
        QStringList runs;
        for (const HtmlRun &run : block)
            runs << QStringLiteral("[%1|w%2%3%4%5]")
                        .arg(run.text)
                        .arg(run.weight)
                        .arg(run.italic ? QStringLiteral(" i") : QString())
                        .arg(run.underline ? QStringLiteral(" u") : QString())
                        .arg(run.anchor ? QStringLiteral(" a=") + run.anchorHref : QString());
        out << runs.join(QString());
    }
    return out.join(QStringLiteral(" / "));
}

// The page Qt writes for a body of random runs: bold, italic, underline, family, size and
// colour changes, links, line breaks and several paragraphs, as the idea editor saves them.
QString qtWrittenBody(QRandomGenerator &random)
{
    // The body is built in a real document and written by toHtml(), so it has the head, style
    // sheet and span styles that Qt itself produces.
    QTextDocument document;
    QTextCursor cursor(&document);
    // Chosen for what can go wrong in reading: spaces at the ends, doubled or alone, characters
    // that must be escaped, and a letter outside ASCII.
    const QStringList words{QStringLiteral("tree"), QStringLiteral(" shade "), QStringLiteral("a  b"),
                            QStringLiteral("x&y<z>"), QStringLiteral("caf\u00e9"), QStringLiteral(" "),
                            QStringLiteral("\"quoted\""), QStringLiteral("end.")};
    // Gives 1 to 3 paragraphs. The run count below is 0 to 5, so a paragraph may stay empty, which
    // Qt writes in its own marked form.
    const int paragraphs = 1 + random.bounded(3);
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            cursor.insertBlock();
        const int runs = random.bounded(6);
        for (int r = 0; r < runs; ++r) {
            // A new format for each run, so nothing carries over from the run before. The draws
            // are independent, and a run may be bold, italic and a link at once or have no
            // formatting at all.
            QTextCharFormat format;
            if (random.bounded(3) == 0)
                format.setFontWeight(random.bounded(2) ? QFont::Bold : QFont::DemiBold);
            if (random.bounded(3) == 0)
                format.setFontItalic(true);
            if (random.bounded(4) == 0)
                format.setFontUnderline(true);
            if (random.bounded(5) == 0)
                format.setFontFamily(random.bounded(2) ? QStringLiteral("Serif") : QStringLiteral("DejaVu Sans"));
            if (random.bounded(5) == 0)
                format.setFontPointSize(random.bounded(2) ? 14 : 9);
            if (random.bounded(6) == 0)
                format.setForeground(QColor(random.bounded(2) ? Qt::red : Qt::darkGreen));
            // Half the links go to a web address and half to an idea, written as # and an
            // identifier in braces.
            if (random.bounded(6) == 0) {
                format.setAnchor(true);
                format.setAnchorHref(random.bounded(2) ? QStringLiteral("https://example.org/a")
                                                       : QStringLiteral("#{6c3c5a3e-2a33-4a0c-9c4c-2b8e1f1d0b11}"));
            }
            cursor.insertText(words.at(random.bounded(words.size())), format);
            // Inserted without a format, the separator takes that of the text just before it.
            // toHtml() writes it as a br, which can therefore fall inside a formatted run, a case
            // the reader may leave to Qt.
            if (random.bounded(8) == 0)
                cursor.insertText(QString(QChar::LineSeparator));
        }
    }
    return document.toHtml();
}

} // namespace

// m_doc and m_dir come from the base class and are there between setUpExport() and
// tearDownExport().
class tst_HtmlRunReader : public WordExportTest
{
    Q_OBJECT

private slots:
    void init() { setUpExport(); }
    void cleanup()
    {
        // Dropped with the test's document, because it holds that document's style sheet. The next
        // test builds it again on first use.
        m_qt.reset();
        tearDownExport();
    }
    void quickRunsAreQtRuns_data();
    void quickRunsAreQtRuns();
    void bodiesQtWritesAreReadQuickly();
    void shippedExampleBodiesAreReadAsQtReadsThem();
    void documentXmlIsTheSameEitherWay();

private:
    // Compares the reader with Qt for one body; `quick` says whether the reader took it.
    void compareWithQt(const QString &html, bool *quick);
    // The reader and Qt both get this sheet. With different sheets, weights or fonts could differ
    // though both read the body correctly.
    QString styleSheet() const { return m_doc->textExportStyleSheet(false); }
    std::unique_ptr<QTextDocument> m_qt;
};

// A failed check returns from here and not from the test, so callers ask
// QTest::currentTestFailed() afterwards. When the reader declines a body nothing is compared, and
// the caller decides whether declining was right.
void tst_HtmlRunReader::compareWithQt(const QString &html, bool *quick)
{
    const HtmlRunReader reader(styleSheet());
    QVector<HtmlRunBlock> blocks;
    *quick = reader.read(html, &blocks);
    if (!*quick)
        return;
    // One document for every body, as the export keeps it.
    if (!m_qt) {
        // The sheet has to be set before setHtml(), because Qt applies it while parsing. Undo is
        // switched off since the text is just read.
        m_qt = std::make_unique<QTextDocument>();
        m_qt->setDefaultStyleSheet(styleSheet());
        m_qt->setUndoRedoEnabled(false);
    }
    // Replaces the whole content, so the one document can serve body after body.
    m_qt->setHtml(html);
    const QVector<HtmlRunBlock> expected = HtmlRunReader::runsOf(*m_qt);
    // The message keeps the last 600 characters of the body, since a page written by Qt starts
    // with a long head. The three texts go to a single arg() call, so a percent sign and digit in
    // one of them is not taken for a placeholder.
    QVERIFY2(blocks == expected, qPrintable(QStringLiteral("\nquick: %2\nQt:    %3\n%1")
                                                .arg(html.right(600), describeRuns(blocks), describeRuns(expected))));
}

void tst_HtmlRunReader::quickRunsAreQtRuns_data()
{
    // quick is the expected choice of the reader. A true row must be taken and match Qt's runs; a
    // false row must be declined, even if the reader could have read it correctly.
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("quick");
    const QString link = QStringLiteral("#{6c3c5a3e-2a33-4a0c-9c4c-2b8e1f1d0b11}");
    QTest::newRow("plain") << QStringLiteral("<p>Notes on idea 7.</p>") << true;
    QTest::newRow("bold in the middle") << QStringLiteral("<p>Notes on idea 7 with <b>some</b> words.</p>") << true;
    QTest::newRow("strong, em, u side by side") << QStringLiteral("<p><strong>a</strong><em>b</em><u>c</u>d</p>")
                                                << true;
    // Weight is given as a number, as a tag and as a word, and one span asks for the normal 400
    // outright. Where one run ends and the next starts is up to Qt's layout.
    QTest::newRow("span weights") << QStringLiteral("<p>a<span style=\"font-weight:600\">b</span><b>c</b>"
                                                    "<span style=\"font-weight:bold\">d</span>"
                                                    "<span style=\" font-weight:400;\">e</span></p>")
                                  << true;
    // Two ways to write italic, next to each other: the reader has to see them as the same format
    // if Qt does.
    QTest::newRow("equal spans merge") << QStringLiteral("<p><i>a</i><span style=\"font-style:italic\">b</span></p>")
                                       << true;
    // The same family with and without quotes, then another one. describeRuns() prints no family,
    // so a wrong split shows in the message just as an extra or missing bracket.
    QTest::newRow("family splits") << QStringLiteral("<p><span style=\"font-family:'Serif'\">a</span>"
                                                     "<span style=\"font-family:Serif\">b</span>"
                                                     "<span style=\"font-family:'DejaVu Sans'\">c</span>d</p>")
                                   << true;
    QTest::newRow("size and colour") << QStringLiteral("<p>a<span style=\"font-size:14pt\">b</span>"
                                                       "<span style=\"color:#ff0000\">c</span>"
                                                       "<span style=\"color:#000000\">d</span>"
                                                       "<span style=\"background-color:#ffff00\">e</span></p>")
                                     << true;
    QTest::newRow("decorations") << QStringLiteral("<p><u>a</u><span style=\"text-decoration: none\">b</span>"
                                                   "<span style=\"text-decoration: underline line-through\">c</span>"
                                                   "<span style=\"text-decoration: overline\">d</span></p>")
                                 << true;
    // Without pre-wrap, spaces in a row count as one, also across a tag: "a   b" becomes "a b",
    // and the space before the b element and the one inside it are a single space.
    QTest::newRow("spaces collapse") << QStringLiteral("<p>  a   b <b> c</b>  d  </p>") << true;
    QTest::newRow("space between tags") << QStringLiteral("<p><b>a</b> <i>b</i></p>") << true;
    // The head holds the pre-wrap rule that toHtml() writes, which keeps spaces as typed. Here
    // both breaks stand directly in the paragraph; the next row has the break inside a b element
    // and must be declined.
    QTest::newRow("line breaks kept")
        << QStringLiteral("<html><head><style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                          "<body><p>a<br>b<br /> c<b>d</b></p></body></html>")
        << true;
    QTest::newRow("break inside an element")
        << QStringLiteral("<html><head><style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                          "<body><p>a<b>b<br />c</b></p></body></html>")
        << false;
    // Taken are the basic named entities, nbsp, and numbers in decimal and hexadecimal. Other
    // names, such as eacute further down, are left to Qt.
    QTest::newRow("entities") << QStringLiteral("<p>x &amp; y &lt;z&gt; &quot;q&quot; a&nbsp;b &#233; &#x263A;</p>")
                              << true;
    QTest::newRow("idea link") << QStringLiteral("<p>see <a href=\"%1\">before</a>.</p>").arg(link) << true;
    // Tag and attribute names may be in capitals, but the case of the values has to survive, as in
    // the link's "Page".
    QTest::newRow("capitals") << QStringLiteral("<P>A <A HREF=\"https://Example.org/Page\">Site</A> "
                                                "<SPAN STYLE=\"font-family:'DejaVu Serif'\">Serif</SPAN></P>")
                              << true;
    QTest::newRow("web link styled")
        << QStringLiteral("<p><a href=\"https://example.org\"><span style=\" text-decoration: underline; "
                          "color:#0000ff;\">site</span></a> after</p>")
        << true;
    // Covers line ends between paragraphs, a paragraph with nothing in it, and Qt's own marked
    // empty paragraph. The br in the marked one does not make the reader decline, though the sheet
    // in the body does not ask for pre-wrap.
    QTest::newRow("paragraphs and empties")
        << QStringLiteral("<p>one</p>\n<p></p>\n<p style=\"-qt-paragraph-type:empty; margin-top:0px;\"><br /></p>"
                          "<p align=\"center\">two</p>")
        << true;
    QTest::newRow("framed") << QStringLiteral("<html><body style=\"font-size:9pt; font-weight:400\"><p>in a "
                                              "<b>frame</b></p></body></html>")
                            << true;
    // Left to Qt.
    QTest::newRow("table") << QStringLiteral("<table><tr><td>a</td></tr></table>") << false;
    // The rows from here on guard the other side: if the reader starts taking one of these forms,
    // its row fails until the expectation is changed on purpose.
    QTest::newRow("list") << QStringLiteral("<ul><li>a</li></ul>") << false;
    QTest::newRow("picture") << QStringLiteral("<p>a<img src=\"x.png\"></p>") << false;
    QTest::newRow("heading") << QStringLiteral("<h1>a</h1>") << false;
    QTest::newRow("bare text") << QStringLiteral("just text") << false;
    QTest::newRow("named anchor") << QStringLiteral("<p><a name=\"x\">a</a></p>") << false;
    QTest::newRow("comment") << QStringLiteral("<p>a<!-- b --></p>") << false;
    QTest::newRow("unknown entity") << QStringLiteral("<p>&eacute;</p>") << false;
    QTest::newRow("unclosed") << QStringLiteral("<p>a<b>b</p>") << false;
    QTest::newRow("vertical align") << QStringLiteral("<p>a<span style=\"vertical-align:super\">2</span></p>")
                                    << false;
    QTest::newRow("line end in text") << QStringLiteral("<p>a\nb</p>") << false;
    // A span inside a link is taken, as "web link styled" shows, but strong, em and u inside one
    // another are not.
    QTest::newRow("nested formatting") << QStringLiteral("<p><strong>a<em>b<u>c</u></em></strong>d</p>") << false;
    // The same kind of break is taken in "line breaks kept", where the head asks for pre-wrap.
    // Here spaces collapse, and the body goes to Qt.
    QTest::newRow("break where spaces collapse") << QStringLiteral("<p>a<br>b</p>") << false;
    QTest::newRow("break ends the paragraph")
        << QStringLiteral("<html><head><style type=\"text/css\">p, li { white-space: pre-wrap; }</style></head>"
                          "<body><p>a<b>b<br /></b></p></body></html>")
        << false;
}

void tst_HtmlRunReader::quickRunsAreQtRuns()
{
    QFETCH(QString, html);
    QFETCH(bool, quick);
    bool taken = false;
    compareWithQt(html, &taken);
    // The comparison has already reported the failure, so the choice is not checked on top of it.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(taken, quick);
}

void tst_HtmlRunReader::bodiesQtWritesAreReadQuickly()
{
    // Breaks inside a formatted run are left to Qt; the rest is read quickly.
    QRandomGenerator random(112);
    // Counts the bodies the reader took. The fixed seed above gives the same draws on each run, so
    // a failure can be repeated.
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        const QString html = qtWrittenBody(random);
        bool quick = false;
        compareWithQt(html, &quick);
        if (QTest::currentTestFailed())
            return;
        taken += quick ? 1 : 0;
    }
    // A reader that declined everything would pass all the comparisons without making one. At
    // least half of the 300 bodies must be taken for the test to mean something.
    QVERIFY2(taken >= 150, qPrintable(QString::number(taken)));
}

void tst_HtmlRunReader::shippedExampleBodiesAreReadAsQtReadsThem()
{
    // Found relative to the test program, three folders up from where it runs.
    const QDir examples(QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../../../app/Resources/Examples/en")));
    const QStringList files = examples.entryList({QStringLiteral("*.twvd")}, QDir::Files);
    // A wrong path would give an empty list and a test that compares nothing, so it fails here
    // instead.
    QVERIFY2(!files.isEmpty(), qPrintable(examples.path()));
    int bodies = 0;
    for (const QString &file : files) {
        auto doc = std::make_unique<DocumentObj>(nullptr);
        // import() wants the address of a plain pointer. The unique_ptr stays the owner and frees
        // the document at the end of the round.
        DocumentObj *target = doc.get();
        const std::unique_ptr<DocImporter> importer(createImporter(NativeImporterType));
        importer->import(examples.filePath(file), &target, 0);
        for (const QPointer<Orvan::Document::Node> &node : doc->documentNode()->childList()) {
            // The list may hold nodes that are not ideas. For those the cast gives null, and they
            // are passed over like ideas without a body.
            IdeaNode *idea = IdeaNode::castFromNode(node.data());
            if (!idea || idea->text().isEmpty())
                continue;
            bool taken = false;
            compareWithQt(idea->text(), &taken);
            if (QTest::currentTestFailed())
                return;
            bodies += taken ? 1 : 0;
        }
    }
    // One body taken over all the examples is enough. How many the reader takes depends on what
    // the examples hold.
    QVERIFY(bodies > 0);
}

void tst_HtmlRunReader::documentXmlIsTheSameEitherWay()
{
    // Bodies the reader takes and one it declines, in one document written through both paths.
    IdeaNode *root = ExportFixtures::addIdea(m_doc.get(), QStringLiteral("Root"));
    ExportFixtures::addChild(m_doc.get(), root, QStringLiteral("Before"), Orvan::Document::IdeaNodeTypes::Text,
                             QStringLiteral("<p>target</p>"));
    // Its own fixed seed. The three random bodies are drawn in list order, as a braced list is
    // evaluated from left to right.
    QRandomGenerator random(7);
    const QStringList bodies{QStringLiteral("<p>Notes on idea 7 with <b>some</b> words.</p>"),
                             QStringLiteral("<p>see <a href=\"https://example.org\">site</a> and <i>more</i></p>"),
                             qtWrittenBody(random), qtWrittenBody(random), qtWrittenBody(random),
                             QStringLiteral("<p>  a   b <b> c</b>  d  </p><p>x<i>y</i></p>"),
                             QStringLiteral("<ul><li>declined</li></ul>")};
    int n = 0;
    // Seven bodies give the titles "Idea 1" to "Idea 7", the last being the list that the reader
    // declines.
    for (const QString &body : bodies)
        ExportFixtures::addChild(m_doc.get(), root, QStringLiteral("Idea %1").arg(++n),
                                 Orvan::Document::IdeaNodeTypes::Text, body);
    // Index 0 holds the export in which the reader may take bodies, index 1 the one laid out by Qt
    // throughout. Each is made by a new exporter, so nothing is carried from one to the other.
    QByteArray written[2];
    for (int laidOutByQt = 0; laidOutByQt < 2; ++laidOutByQt) {
        MSDocxExporter exporter(QString(), false);
        exporter.setHtmlLaidOutByQt(laidOutByQt == 1);
        const QString path = m_dir->filePath(QStringLiteral("way%1.docx").arg(laidOutByQt));
        exporter.exportToFile(path, m_doc.get());
        // Compares the text part of the archive and not the whole .docx file.
        written[laidOutByQt] = zipMember(path, QStringLiteral("word/document.xml"));
        QVERIFY(!written[laidOutByQt].isEmpty());
    }
    // Cross-reference keys are new in each export; the rest is the same.
    const QRegularExpression key(QStringLiteral("[0-9a-f]{32}"));
    // Any 32 lower-case hex digits in a row become KEY. An idea's identifier with its hyphens is
    // not touched, as its longest group has 12 digits.
    for (QByteArray &xml : written)
        xml = QString::fromUtf8(xml).replace(key, QStringLiteral("KEY")).toUtf8();
    // Two exports that had both lost the bodies would be equal too. "words." ends the first body,
    // after its bold part, so finding it shows that the text got through.
    QVERIFY(written[0].contains("words."));
    QCOMPARE(written[0], written[1]);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
TW_TEST_MAIN(tst_HtmlRunReader)
#include "tst_htmlrunreader.moc"
