/*
 * These tests check what ideas take from the document's styles and what HTML they write for
 * pictures, tables, headings and whole pages. init() makes a fresh map for each test, and
 * settings() leads to the style objects of its document, which a test changes before or after
 * making ideas. The order matters: fill colour and fonts are checked on ideas made after the style
 * was set, while heading colours, numbering and the title limit also apply to ideas that already
 * exist.
 */
#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/TextViewStyle.h"
#include "richtext/TextDocumentRC.h"
#include "tables/model/Table.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// Ideas in a document with its styles: what they take from them and what they write.
class tst_IdeaStyled : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void plainImageIsJustThePicture();
    void numberedTableWithoutCaptionIsTitledBySetAndNumber();
    void captionsAreEscaped();
    void plainTableIsTheTableAlone();
    void tableReferenceInTextUsesTheSetsWord();
    void withoutLabelNumbersNothingIsNumbered();
    void headingColourFollowsTheLevel();
    void newIdeasTakeTheMapStylesLook();
    void newTextAndTablesTakeTheTextViewFont();
    void headingsNumberEscapeAndStopAtTheirLevel();
    void deepIdeasUseTheSixthHeading();
    void pageOfOneIdeaHonoursTitleOnly();

private:
    // The settings belong to the map's document, so the pointer is good only while m_map lives.
    Orvan::Document::DocumentSettings *settings() const { return m_map->doc()->documentSettings(); }

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_IdeaStyled::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // When init() fails Qt Test skips the test function, so the tests can use settings() without
    // checking it.
    QVERIFY(settings());
}

void tst_IdeaStyled::cleanup()
{
    m_map.reset();
}

void tst_IdeaStyled::plainImageIsJustThePicture()
{
    IdeaNode *image = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    // Without a number or a caption the body is one paragraph with the image tag, whose file name
    // is made from the idea's id.
    QCOMPARE(image->imageBodyHtml(0, false, QString()),
             QStringLiteral("<pn><img src=\"img%1.png\" align=\"center\"></pn>").arg(image->id().toString()));
    image->setLineBreaksBefore(2);
    // The line breaks come before the paragraph, not inside it.
    QVERIFY(image->imageBodyHtml(0, false, QString()).startsWith(QLatin1String("<br><br><pn>")));
    // An idea made without a kind is a text idea and has no picture body at all.
    QVERIFY(m_map->idea(QStringLiteral("b"), Vec2D(0, 0))->imageBodyHtml(0, false, QString()).isEmpty());
}

void tst_IdeaStyled::numberedTableWithoutCaptionIsTitledBySetAndNumber()
{
    IdeaNode *table = m_map->idea(QStringLiteral("t"), Vec2D(0, 0), Kinds::Table);
    // A table idea writes nothing until it has a table. The call to table() on the next line is
    // made for its effect, which is to provide one.
    QVERIFY(table->tableBodyHtml(0, false, QString()).isEmpty());
    table->table();
    // Alone and without a caption the table has no number of its own, which the number
    // given here replaces.
    QCOMPARE(table->tableNo(0), 0);
    table->setTableNo(0, 3);
    const QString html = table->tableBodyHtml(0, true, QString());
    // The title row holds an anchor named after the idea's id, the place that a link to that id
    // jumps to.
    QVERIFY2(html.contains(QLatin1String("<tr><td><a name=\"%1\">Table 3</a></td></tr>")
                               .arg(table->id().toString())),
             qPrintable(html));
    QVERIFY(html.endsWith(QLatin1String("</table></pn>")));
}

void tst_IdeaStyled::captionsAreEscaped()
{
    IdeaNode *image = m_map->idea(QStringLiteral("a"), Vec2D(0, 0), Kinds::Image);
    // The number is given by hand, so that the body is written with its caption line.
    image->setImageNo(0, 1);
    image->setCaption(QStringLiteral("x < y & \"z\""));
    const QString html = image->imageBodyHtml(0, false, QString());
    QVERIFY2(html.contains(QLatin1String("x &lt; y &amp; &quot;z&quot;")), qPrintable(html));
    // Finding the escaped form is not enough: the raw caption must not turn up anywhere else in
    // the body.
    QVERIFY(!html.contains(QLatin1String("x < y")));
}

void tst_IdeaStyled::plainTableIsTheTableAlone()
{
    IdeaNode *table = m_map->idea(QStringLiteral("t"), Vec2D(0, 0), Kinds::Table);
    table->table()->setCellTexts({{QStringLiteral("cell")}}, false);
    // The expected text is built from the table's own HTML, so only the wrapping is tested here,
    // not how cells are written.
    QCOMPARE(table->tableBodyHtml(0, false, QString()),
             QStringLiteral("<pn>") + table->table()->toHtml() + QStringLiteral("</pn>"));
}

void tst_IdeaStyled::tableReferenceInTextUsesTheSetsWord()
{
    IdeaNode *table = m_map->idea(QStringLiteral("t"), Vec2D(0, 0), Kinds::Table);
    QCOMPARE(table->tableNo(0), 0);
    table->setTableNo(0, 3);
    // References in text use a short word, "tab.", while the title above a table says "Table". The
    // last argument puts the reference in italics.
    QCOMPARE(table->inTextReference(0, false), QStringLiteral("tab. 3"));
    QCOMPARE(table->inTextReference(0, true), QStringLiteral("<i>tab. 3</i>"));
    IdeaNode *link = m_map->idea(QStringLiteral("l"), Vec2D(0, 0), Kinds::Hyperlink);
    // A hyperlink idea is neither picture nor table and gives an empty reference.
    QVERIFY(link->inTextReference(0, false).isEmpty());
}

void tst_IdeaStyled::withoutLabelNumbersNothingIsNumbered()
{
    IdeaNode *root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(100, 0));
    m_map->link(root, child);
    // Numbering is on at first, so the change below is what turns it off.
    QVERIFY(child->isNumbered(0));
    settings()->textViewStyle()->setIncludeLabelNumbersInText(false);
    QVERIFY(!child->isNumbered(0));

    Orvan::Util::HeadingId counter;
    QVector<IdeaNode *> ideas;
    QVector<Orvan::Document::LinkNode *> upLinks;
    QVector<Orvan::Util::HeadingId> ids;
    // The lists are filled side by side, with the same index for an idea and its heading id.
    // Without numbers both ideas are still collected, only with empty ids.
    root->collectOutline(counter, 0, ideas, upLinks, ids);
    QCOMPARE(ideas.size(), 2);
    QVERIFY(ids.at(0).isEmpty() && ids.at(1).isEmpty());
}

void tst_IdeaStyled::headingColourFollowsTheLevel()
{
    IdeaNode *root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(100, 0));
    m_map->link(root, child);
    Orvan::Document::TextViewStyle *view = settings()->textViewStyle();
    // The style counts heading levels from 0 while ideas count from 1, so the root at level 1 uses
    // entry 0 and its child entry 1. The 0 passed to the getter below is the layer.
    view->setTextViewHeadingColor(0, QColor(Qt::red));
    view->setTextViewHeadingColor(1, QColor(Qt::blue));
    QCOMPARE(root->textViewHeadingColor(0), QColor(Qt::red));
    QCOMPARE(child->textViewHeadingColor(0), QColor(Qt::blue));
}

void tst_IdeaStyled::newIdeasTakeTheMapStylesLook()
{
    Orvan::Document::IdeaMapStyle *map = settings()->ideaMapStyle();
    // Automatic colours are turned off first so that the fill comes from the style's default
    // colour.
    map->setAutoFillTextColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorNone);
    map->setDefaultIdeaFillColor(Kinds::Text, QColor(Qt::yellow));
    IdeaNode *plain = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QCOMPARE(plain->fillColor(), QColor(Qt::yellow));
    // A new idea starts with a matrix that scales by 100 both ways and does not shift.
    QCOMPARE(plain->wMatrix(), QMatrix(100, 0, 0, 100, 0, 0));

    // The style's default changes later; the idea keeps its colour.
    map->setDefaultIdeaFillColor(Kinds::Text, QColor(Qt::cyan));
    QCOMPARE(plain->fillColor(), QColor(Qt::yellow));

    // Automatic colours with one pair: the style answers white.
    // A follower destroyed before the change is passed over.
    IdeaNode::deleteIdea(m_map->idea(QStringLiteral("gone"), Vec2D(50, 0)));
    TestSupport::flushDeletions();
    map->setAutoFillTextColorPalette({qMakePair(QColor(Qt::green), QColor(Qt::black))});
    map->setAutoFillTextColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorPriority);
    IdeaNode *automatic = m_map->idea(QStringLiteral("b"), Vec2D(0, 0));
    QCOMPARE(automatic->fillColor(), QColor(Qt::white));
    // The priority algorithm reads as 2. The idea made before the switch reports it as well, so
    // the algorithm is followed by existing ideas, while the default fill colour was taken once.
    QCOMPARE(automatic->autoColorAlgorithm(), 2);
    QCOMPARE(plain->autoColorAlgorithm(), 2);
    map->setAutoFillTextColorAlgorithm(Orvan::Global::Enums::AutoFillTextColorNone);
    QCOMPARE(automatic->autoColorAlgorithm(), 0);
    QCOMPARE(plain->autoColorAlgorithm(), 0);
}

void tst_IdeaStyled::newTextAndTablesTakeTheTextViewFont()
{
    QFont font;
    // The second field of the font string is the point size, so both the text and the table have
    // to report 17.
    font.fromString(QStringLiteral("Courier,17,-1,5,50,0,0,0,0,0"));
    settings()->textViewStyle()->setTextViewTextFont(font);
    IdeaNode *text = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QCOMPARE(text->textDocument()->defaultFont().pointSize(), 17);
    IdeaNode *table = m_map->idea(QStringLiteral("t"), Vec2D(0, 0), Kinds::Table);
    QCOMPARE(table->table()->defaultFont().pointSize(), 17);
}

void tst_IdeaStyled::headingsNumberEscapeAndStopAtTheirLevel()
{
    IdeaNode *root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("a < b"), Vec2D(100, 0));
    IdeaNode *grandchild = m_map->idea(QStringLiteral("deep"), Vec2D(200, 0));
    m_map->link(root, child);
    Orvan::Document::LinkNode *link = m_map->link(child, grandchild);
    // The child is at level 2, hence h2, and is numbered 1. below the root. With the second
    // argument false the title sits in a styled span; with true, as below, the heading tag is
    // bare.
    const QString heading = child->headingHtml(0, false, false, true, false);
    QVERIFY2(heading.startsWith(QLatin1String("<h2><span style=\""))
                 && heading.endsWith(QLatin1String("\">1. a &lt; b</span></h2>")),
             qPrintable(heading));
    // The title of the link above an idea goes in front of the idea's own title, which gives
    // "because: deep".
    link->setTitle(QStringLiteral("because"));
    QCOMPARE(grandchild->headingHtml(0, true, false, true, false),
             QStringLiteral("<h3>1.1. because: deep</h3>"));
    // With a limit of 2 the heading at level 3 is empty, while the one at level 2 is still
    // written.
    settings()->textViewStyle()->setIdeaTitlesMaxLevel(2);
    QVERIFY(grandchild->headingHtml(0, true, false, true, false).isEmpty());
    QVERIFY(!child->headingHtml(0, true, false, true, false).isEmpty());
}

void tst_IdeaStyled::deepIdeasUseTheSixthHeading()
{
    IdeaNode *previous = m_map->idea(QStringLiteral("level 1"), Vec2D(0, 0));
    // Each new idea is linked under the one before it, so the chain goes one level deeper with
    // every pass and ends at level 8.
    for (int level = 2; level <= 8; ++level) {
        IdeaNode *next = m_map->idea(QStringLiteral("level %1").arg(level), Vec2D(100 * level, 0));
        m_map->link(previous, next);
        previous = next;
    }
    QCOMPARE(previous->level(0), 8);
    // HTML has headings only down to h6, so level 8 must use that tag and not an h8.
    const QString html = previous->headingHtml(0, true, false, false, false);
    QVERIFY2(html.startsWith(QLatin1String("<h6>")) && html.endsWith(QLatin1String("</h6>")),
             qPrintable(html));
}

void tst_IdeaStyled::pageOfOneIdeaHonoursTitleOnly()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("page"), Vec2D(0, 0));
    idea->setText(QStringLiteral("<p>body words</p>"));
    // The last argument leaves out the body. Both pages are made from the same idea, so the body
    // words are the difference looked for.
    const QString full = idea->standaloneHtml(0, false);
    const QString titleOnly = idea->standaloneHtml(0, true);
    QVERIFY(full.startsWith(QLatin1String("<html><body bgcolor=")));
    QVERIFY(full.contains(QLatin1String("body words")));
    QVERIFY(!titleOnly.contains(QLatin1String("body words")));
    QVERIFY(titleOnly.contains(QLatin1String("page")));
    QVERIFY(titleOnly.endsWith(QLatin1String("</body></html>")));

    idea->setVisible(0, false);
    // Hiding the idea on layer 0 empties its body there although its text is still set, and
    // isBodyEmpty() has to agree with bodyHtml().
    QVERIFY(idea->bodyHtml(0, false, QString()).isEmpty());
    QVERIFY(idea->isBodyEmpty(0));
}

TW_TEST_MAIN(tst_IdeaStyled)
#include "tst_ideastyled.moc"
