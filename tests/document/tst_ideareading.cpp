/*
 * Ideas are built from XML here and then asked, through their getters, what the reading left in
 * them: layer lists, single values, reference fields, pictures, tables and links. init() gives
 * each test a fresh document on top of its own settings sandbox and services, and cleanup() takes
 * them down in the reverse order. Most tests hand a literal element to read(), which parses it and
 * passes the root element to IdeaNode::readXML. Moving links to new ids is a separate step after
 * reading, done by postLoad with a given map or by postLoadWithIds with the pairs that reading
 * gathered. The last test reads no XML and watches Qt's messages while a document is built.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"
#include "tables/model/Table.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFont>
#include <QGuiApplication>
#include <QTest>
#include <QTextStream>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdMap;
using Orvan::Document::IdPairList;
using Orvan::Document::Node;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace UIUtil = Orvan::UIUtil;

namespace {
// A small picture with distinct pixels, so a decoded copy can be compared.
QImage samplePicture()
{
    // The sides are unequal, so a copy with width and height swapped would not compare equal.
    // RGB32 is also the format that contentElementsAreRead() converts decoded pictures to.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The blue pixel lies in the lower of the two rows, so a copy turned upside down would differ
    // too.
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    return picture;
}

// Qt names the GUI application in what it says when a GUI call is made without one.
QStringList s_guiRequests;
// Qt takes a plain function pointer as message handler, so the matches go into a file-level list.
// Messages that do not match are dropped, not passed on, for as long as this handler is installed.
void collectGuiRequests(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("QGuiApplication")))
        s_guiRequests.append(message);
}
} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so no row sees an idea that another row has filled. A slot ending in _data supplies the
// rows for the slot of the same name.
class tst_IdeaReading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void perLayerListsWinOverSingleValues();
    void withoutLayerDataListsAreIgnored();
    void singleValuesSetTheFirstLayer_data();
    void singleValuesSetTheFirstLayer();
    void attributesFillPropertiesAndReference();
    void contentElementsAreRead_data();
    void contentElementsAreRead();
    void tableElementBecomesTableText();
    void postLoadPointsRemappedIdsAtTheNewNodes();
    void linksBetweenIdeasOfOneFileFollowTheirNewIds();
    void withoutAGuiIdeasTakeTheDefaultFont();

private:
    // A fresh text idea of the document, not yet live, as the reader makes it.
    IdeaNode *newIdea(int kind = Kinds::Text);
    // With layers false the per-layer list attributes are passed over and the single values count.
    void read(IdeaNode *idea, const QString &xml, bool layers = true);

    // The members stand in the order in which init() makes them. Each later one is made, and let
    // go, while the earlier ones still exist.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_IdeaReading::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    // Emptying the stack after the default structure is built keeps steps of the setup out of what
    // a test counts.
    m_doc->clearUndoStack();
}

void tst_IdeaReading::cleanup()
{
    m_doc.reset();
    // This runs after the document is gone but before the services go, so whatever is deleted here
    // still finds them in place.
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// The idea hangs below the document node and nothing in this class deletes it, so the pointer must
// not be used once m_doc is reset.
IdeaNode *tst_IdeaReading::newIdea(int kind)
{
    return IdeaNode::createIdeaChild(m_doc->documentNode(), kind);
}

// A QVERIFY2 that fails here returns from this helper only. The failure is recorded, but the
// calling test carries on with an idea that was never read.
void tst_IdeaReading::read(IdeaNode *idea, const QString &xml, bool layers)
{
    QDomDocument dom;
    QString error;
    QVERIFY2(dom.setContent(xml, &error), qPrintable(error));
    // The id pairs gathered while reading are dropped on return. A test that needs ids replaced
    // calls postLoad with its own map or calls readXML itself.
    IdPairList ids;
    idea->readXML(dom.documentElement(), ids, false, layers, false);
}

// Semicolons part the layers and commas part the numbers of one position. In xyzv layer 0 gets
// (10, 20), layer 1 gets z 2 from its third number, and the single x, y, z and level beside the
// lists have no effect.
void tst_IdeaReading::perLayerListsWinOverSingleValues()
{
    // The layers are inserted before the idea is made, so the lists are read against a document of
    // three layers. The size check at the end counts on that.
    m_doc->documentNode()->insertLayer(-1, 0);
    m_doc->documentNode()->insertLayer(-1, 0);
    IdeaNode *idea = newIdea();
    read(idea, QStringLiteral(
                   "<text iscentralv=\"true;false\" iscentralidea=\"false\""
                   " priorityv=\"nan;3\" levelv=\"1;4\" xyzv=\"10,20,1;30,40,2;nan,1\""
                   " orientationv=\"counterclockwise;counterclockwise\" orientation=\"clockwise\""
                   " subtreestylev=\"topdown;lefttoright\" requiredwordcountv=\"5;6\""
                   " showtitleintextviewv=\"false;true\" x=\"99\" y=\"99\" z=\"9\" level=\"7\"/>"));
    // The list says true for layer 0 and wins over iscentralidea="false". Layer 2 has no entry and
    // is not central.
    QVERIFY(idea->isCentral(0));
    QVERIFY(!idea->isCentral(1));
    QVERIFY(!idea->isCentral(2));
    // The nan in front keeps its place in "nan;3", so the 3 still belongs to layer 1.
    QCOMPARE(idea->priority(1), 3);
    QCOMPARE(idea->level(1), 4);
    QCOMPARE(idea->position(0).x, 10.0);
    QCOMPARE(idea->position(0).y, 20.0);
    QCOMPARE(idea->z(1), 2.0);
    // A triple that is not one reads as the origin.
    QCOMPARE(idea->position(2).x, 0.0);
    // The second number of "nan,1" is not saved on its own: the point is (0, 0), not (0, 1). The
    // single attributes behave differently, as the "nan position" row below shows.
    QCOMPARE(idea->position(2).y, 0.0);
    // The single orientation names layer 0 even beside the list.
    QCOMPARE(idea->orientation(0), 1);
    // Clockwise reads as 1 and counterclockwise as 2. The list says counterclockwise for both
    // layers, so the 1 on layer 0 can only come from the single attribute.
    QCOMPARE(idea->orientation(1), 2);
    QCOMPARE(idea->subtreeLayout(0), 1);
    QCOMPARE(idea->subtreeLayout(1), 3);
    QCOMPARE(idea->requiredWordCount(1), 6);
    QVERIFY(!idea->showTitleInTextView(0));
    // Lists shorter than the document's layers are padded with the defaults.
    QCOMPARE(idea->priority(2), 1);
    QVERIFY(idea->showTitleInTextView(2));
    // The attribute had two entries; the list now has one for each of the three layers.
    QCOMPARE(idea->isCentralList().size(), 3);
}

// The element carries both forms with different values, so the result tells which was used: (5, 6)
// comes from x and y, where xyzv would have given (1, 2).
void tst_IdeaReading::withoutLayerDataListsAreIgnored()
{
    IdeaNode *idea = newIdea();
    read(idea,
         QStringLiteral("<text iscentralv=\"false\" iscentralidea=\"true\" xyzv=\"1,2,3\""
                        " x=\"5\" y=\"6\" level=\"3\"/>"),
         false);
    QVERIFY(idea->isCentral(0));
    QCOMPARE(idea->position(0).x, 5.0);
    QCOMPARE(idea->position(0).y, 6.0);
}

// The property column holds a word that the test maps to a getter. A new word here needs its own
// branch there.
void tst_IdeaReading::singleValuesSetTheFirstLayer_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // A position needs both coordinates: x="12" alone leaves the idea at the origin.
    QTest::newRow("x without y") << "x=\"12\"" << "position" << QVariant(QPointF(0, 0));
    QTest::newRow("x then y") << "x=\"12\" y=\"-4\"" << "position" << QVariant(QPointF(12, -4));
    // The same point must come out whichever attribute stands first, so reading may not depend on
    // their order.
    QTest::newRow("y then x") << "y=\"-4\" x=\"12\"" << "position" << QVariant(QPointF(12, -4));
    // Here the nan costs only its own coordinate: x becomes 0 and y keeps its 3.
    QTest::newRow("nan position") << "x=\"nan\" y=\"3\"" << "position" << QVariant(QPointF(0, 3));
    QTest::newRow("z") << "z=\"2.5\"" << "z" << QVariant(2.5);
    QTest::newRow("nan z") << "z=\"nan\"" << "z" << QVariant(0.0);
    // A nan priority gives 0, which differs from the 1 that fills up a priority list too short for
    // the layers.
    QTest::newRow("nan priority") << "priority=\"nan\"" << "priority" << QVariant(0);
    QTest::newRow("level") << "level=\"3\"" << "level" << QVariant(3);
    QTest::newRow("subtree style") << "subtreestyle=\"righttoleft\"" << "layout" << QVariant(4);
    // Empty and unknown words are told apart: an empty style gives 0, an unknown one -1.
    QTest::newRow("empty subtree style") << "subtreestyle=\"\"" << "layout" << QVariant(0);
    QTest::newRow("unknown subtree style") << "subtreestyle=\"spiral\"" << "layout"
                                           << QVariant(-1);
    // An unknown orientation falls back to 0, unlike an unknown subtree style or title location,
    // which give -1.
    QTest::newRow("unknown orientation") << "orientation=\"sideways\"" << "orientation"
                                         << QVariant(0);
    QTest::newRow("title location") << "titlelocation=\"underneath\"" << "titlelocation"
                                    << QVariant(1);
    QTest::newRow("unknown title location") << "titlelocation=\"inside\"" << "titlelocation"
                                            << QVariant(-1);
    QTest::newRow("required words") << "requiredwordcount=\"250\"" << "required"
                                    << QVariant(250);
    // Text that is no number reads as 0 and does not stop the reading.
    QTest::newRow("malformed number") << "requiredwordcount=\"many\"" << "required"
                                      << QVariant(0);
}

// The row's attributes go into an otherwise empty text element, so nothing else in the XML can set
// the property under test.
void tst_IdeaReading::singleValuesSetTheFirstLayer()
{
    QFETCH(QString, attributes);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    IdeaNode *idea = newIdea();
    read(idea, QStringLiteral("<text %1/>").arg(attributes));
    // This stays an invalid variant when no branch below knows the property word.
    QVariant actual;
    if (property == QLatin1String("position"))
        actual = QPointF(idea->position(0).x, idea->position(0).y);
    else if (property == QLatin1String("z"))
        actual = idea->z(0);
    else if (property == QLatin1String("priority"))
        actual = idea->priority(0);
    else if (property == QLatin1String("level"))
        actual = idea->level(0);
    else if (property == QLatin1String("layout"))
        actual = idea->subtreeLayout(0);
    else if (property == QLatin1String("orientation"))
        actual = idea->orientation(0);
    else if (property == QLatin1String("titlelocation"))
        actual = idea->titleLocation();
    else if (property == QLatin1String("required"))
        actual = idea->requiredWordCount(0);
    QCOMPARE(actual, expected);
}

// Attributes and reffield children share one element, so a single read has to fill the plain
// properties as well as the bibliographic reference.
void tst_IdeaReading::attributesFillPropertiesAndReference()
{
    IdeaNode *idea = newIdea(Kinds::Hyperlink);
    // The count is taken after the idea is made and before it is read, so only a step recorded by
    // the reading itself could change it.
    const int steps = m_doc->undoStack()->count();
    const QUuid shapeNode = QUuid::createUuid();
    read(idea, QStringLiteral(
                   "<hyperlink shapeid=\"roundedbox\" shapenodeid=\"%1\" exampoints=\"7\""
                   " matrix=\"2 0 0 3 0 0\" showintoc=\"false\" hasseparatetitle=\"false\""
                   " taskdone=\"true\" status=\"4\" phrasecontext=\"greetings/formal\""
                   " url=\"https://example.org/a b\" contained=\"true\" reftype=\"book\""
                   " caption=\"A caption\" printsize=\"120,80\" imageset=\"2\" framewidth=\"4\""
                   " tableset=\"1\">"
                   "<reffield name=\"title\" type=\"String\" value=\"On Maps\"/>"
                   "<reffield name=\"volume\" type=\"Int\" value=\"12\"/>"
                   "<reffield name=\"note\" type=\"ComplexVariant\">long &lt;text&gt;</reffield>"
                   "<reffield name=\"nosuchfield\" type=\"String\" value=\"lost\"/>"
                   "</hyperlink>")
                   .arg(shapeNode.toString()));
    QCOMPARE(idea->shapeName(), QStringLiteral("roundedbox"));
    QCOMPARE(idea->shapeNodeId(), shapeNode);
    QCOMPARE(idea->examPoints(), 7);
    // The six numbers go in QMatrix order, m11 m12 m21 m22 dx dy: x is scaled by 2, y by 3, and
    // nothing is shifted.
    QCOMPARE(idea->wMatrix(), QMatrix(2, 0, 0, 3, 0, 0));
    QVERIFY(!idea->storedShowInTOC());
    QVERIFY(!idea->hasSeparateTitle());
    QVERIFY(idea->taskDone());
    QCOMPARE(idea->status(), 4);
    QCOMPARE(idea->phrasePath(), QStringLiteral("greetings/formal"));
    // The attribute contains a bare space, which must end up as the same URL as the
    // percent-encoded form.
    QCOMPARE(idea->url(), QUrl(QStringLiteral("https://example.org/a%20b")));
    QVERIFY(idea->fileContained());
    QCOMPARE(idea->caption(), QStringLiteral("A caption"));
    QCOMPARE(idea->printSize(), QSize(120, 80));
    QCOMPARE(idea->imageSet(), 2);
    QCOMPARE(idea->frameWidth(), 4);
    QCOMPARE(idea->tableSet(), 1);

    namespace Bib = Orvan::BibRefLib;
    QCOMPARE(idea->refType(), Bib::BibUtils::refTypeFromKey(QStringLiteral("book")));
    // The field ids are looked up by key, as the XML names them, so the test does not depend on
    // their numbers.
    const int title = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("title"));
    const int volume = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("volume"));
    const int note = Bib::BibUtils::fieldTypeFromKey(QStringLiteral("note"));
    QCOMPARE(idea->refFieldValue(title), QVariant(QStringLiteral("On Maps")));
    // The type is checked before the value because toInt() would also turn the string "12" into
    // 12.
    QCOMPARE(idea->refFieldValue(volume).userType(), int(QMetaType::Int));
    QCOMPARE(idea->refFieldValue(volume).toInt(), 12);
    // This field has its value in the element's text, not in a value attribute, and the XML parser
    // has already turned the entities back into angle brackets.
    QCOMPARE(idea->refFieldValue(note), QVariant(QStringLiteral("long <text>")));
    // Four fields were written, but nosuchfield is no known key and is left out, so three remain.
    QCOMPARE(idea->refFieldIds().size(), 3);
    // Reading records nothing.
    QCOMPARE(m_doc->undoStack()->count(), steps);
}

// The rows wrap one picture in different encodings made by the UIUtil helpers, so each of the
// valid ones is a round trip. The second column says whether a picture is expected back.
void tst_IdeaReading::contentElementsAreRead_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("picture");

    const QImage picture = samplePicture();
    const QByteArray png = UIUtil::imageToByteArray(picture, "PNG");
    QTest::newRow("png z64") << QStringLiteral("<ImagePNGImageZ64><![CDATA[%1]]></ImagePNGImageZ64>")
                                    .arg(UIUtil::imageToBase64Compressed(picture, "PNG"))
                             << true;
    QTest::newRow("png base64") << QStringLiteral("<pngimage64>%1</pngimage64>")
                                       .arg(UIUtil::imageToPlainBase64(picture, "PNG"))
                                << true;
    QTest::newRow("png numbers") << QStringLiteral("<PNGImage>%1</PNGImage>")
                                        .arg(UIUtil::byteArrayToNumberText(png))
                                 << true;
    // The movie element carries the PNG bytes too, and the test expects them back through image()
    // like those of the picture elements.
    QTest::newRow("movie z64") << QStringLiteral("<moviez64>%1</moviez64>")
                                      .arg(UIUtil::byteArrayToCompressedBase64(png))
                               << true;
    // This text gives no picture. The idea must then have a null image and still keep its title.
    QTest::newRow("undecodable picture") << QStringLiteral("<jpegimagez64>not a picture</jpegimagez64>")
                                         << false;
}

void tst_IdeaReading::contentElementsAreRead()
{
    QFETCH(QString, element);
    QFETCH(bool, picture);
    IdeaNode *idea = newIdea(Kinds::Image);
    read(idea, QStringLiteral("<image title=\"kept\">%1</image>").arg(element));
    // The title comes from an attribute of the same element, so this shows that a picture that
    // fails to decode does not spoil the rest.
    QCOMPARE(idea->title(), QStringLiteral("kept"));
    // Decoding may yield another pixel format than samplePicture() uses, so the image is converted
    // before the two are compared.
    if (picture)
        QCOMPARE(idea->image().convertToFormat(QImage::Format_RGB32), samplePicture());
    else
        QVERIFY(idea->image().isNull());
}

void tst_IdeaReading::tableElementBecomesTableText()
{
    Orvan::TableLib::Table source(QUuid::createUuid(), nullptr, QSize(3, 4));
    // The two indices differ, so a reader that swapped row and column would not find the text at
    // (1, 2).
    source.setData(source.index(1, 2), QStringLiteral("cell text"));
    QDomDocument sheet;
    // The table's XML is parsed only to save its root element by itself: an XML declaration could
    // not stand inside the idea's element. The indent of -1 keeps QDom from adding white space.
    QVERIFY(sheet.setContent(source.toXml()));
    QString sheetElement;
    QTextStream stream(&sheetElement);
    sheet.documentElement().save(stream, -1);

    IdeaNode *idea = newIdea(Kinds::Table);
    read(idea, QStringLiteral("<table><RTFText><![CDATA[<p>body</p>]]></RTFText>"
                              "<RTFTip><![CDATA[a tip]]></RTFTip>%1</table>")
                   .arg(sheetElement));
    // The idea's table text is loaded into a second table, so the test compares a cell and not the
    // exact wording of the XML.
    Orvan::TableLib::Table copy;
    copy.setXml(idea->tableXML());
    QCOMPARE(copy.data(copy.index(1, 2)).toString(), QStringLiteral("cell text"));
    QVERIFY(idea->text().contains(QStringLiteral("body")));
    QCOMPARE(idea->tip(), QStringLiteral("a tip"));

    // Content written without a CDATA section is kept too.
    IdeaNode *plain = newIdea();
    // The markup is written with entities, which the parser decodes to <p>plain</p>. The
    // lower-case element name fills the same text as RTFText above.
    read(plain, QStringLiteral("<text><rtftext>&lt;p&gt;plain&lt;/p&gt;</rtftext></text>"));
    QCOMPARE(plain->text(), QStringLiteral("<p>plain</p>"));
}

// The map stands in for what a load would gather. postLoad must apply it in three places: the
// shape's id, the fragment of the url and the anchors in the text.
void tst_IdeaReading::postLoadPointsRemappedIdsAtTheNewNodes()
{
    const QUuid oldShape = QUuid::createUuid();
    const QUuid newShape = QUuid::createUuid();
    const QUuid oldTarget = QUuid::createUuid();
    const QUuid newTarget = QUuid::createUuid();
    const QUuid untouched = QUuid::createUuid();
    IdeaNode *idea = newIdea();
    // The url names the target without braces and the anchor names it with them; both spellings
    // must be matched to oldTarget.
    read(idea, QStringLiteral("<text shapenodeid=\"%1\" url=\"idea://map#%2\">"
                              "<rtftext><![CDATA[<p><a href=\"#%3\">there</a> and "
                              "<a href=\"#%4\">elsewhere</a></p>]]></rtftext></text>")
                   .arg(oldShape.toString(), UIUtil::uuidToStringWithoutBraces(oldTarget),
                        oldTarget.toString(), untouched.toString()));

    // The pair list stays empty, so any new id must come from the map.
    IdPairList ids;
    IdMap map;
    map.insert(oldShape, newShape);
    map.insert(oldTarget, newTarget);
    idea->postLoad(ids, map);
    QCOMPARE(idea->shapeNodeId(), newShape);
    QList<QUuid> linked;
    for (const UIUtil::UuidAnchorTag &anchor : UIUtil::findAnchorTags(idea->text()))
        linked.append(anchor.uuid());
    // Anchors are compared in text order. The first pointed at oldTarget and moves; the second has
    // an id that is not in the map and stays as written.
    QCOMPARE(linked, QList<QUuid>({newTarget, untouched}));
    QCOMPARE(idea->url().fragment(), UIUtil::uuidToStringWithoutBraces(newTarget));
}

// Unlike the test above, no map is made by hand. Reading gives the ideas new ids and fills the
// pair list, and postLoadWithIds uses that list to turn the link around to the new id.
void tst_IdeaReading::linksBetweenIdeasOfOneFileFollowTheirNewIds()
{
    const QString first = QUuid::createUuid().toString();
    // The first id is used twice, as the id of one idea and as the target in the other's text,
    // which is what makes the link internal to the file.
    const QString xml = QStringLiteral(
        "<root><node title=\"document\">"
        "<text id=\"%1\" title=\"first\"/>"
        "<text id=\"%2\" title=\"second\"><rtftext><![CDATA[<p>see <a href=\"#%1\">first</a></p>]]>"
        "</rtftext></text>"
        "</node></root>")
                            .arg(first, QUuid::createUuid().toString());
    QDomDocument dom;
    QVERIFY(dom.setContent(xml));
    IdPairList ids;
    Node *root = m_doc->documentNode()->parentNode();
    // Both ideas must be read before postLoadWithIds runs, since the list then has the pairs of
    // the whole tree.
    root->readXML(dom.documentElement(), ids, false, true, false);
    m_doc->documentNode()->postLoadWithIds(ids);

    // The ids have changed, so the titles are what is left to find the ideas by.
    IdeaNode *firstIdea =
        IdeaNode::findChildIdeaByTitle(m_doc->documentNode(), QStringLiteral("first"), Kinds::Text);
    IdeaNode *secondIdea =
        IdeaNode::findChildIdeaByTitle(m_doc->documentNode(), QStringLiteral("second"), Kinds::Text);
    QVERIFY(firstIdea && secondIdea);
    // If the idea had kept its id, the anchor check below would hold even with nothing replaced.
    QVERIFY(firstIdea->id() != QUuid(first));
    const QList<UIUtil::UuidAnchorTag> anchors = UIUtil::findAnchorTags(secondIdea->text());
    QCOMPARE(anchors.size(), 1);
    QCOMPARE(anchors.first().uuid(), firstIdea->id());
}

// A program without a GUI application (these tests, a converter) has no application font: a
// new document's styles and ideas take the default font without asking the GUI for its own.
void tst_IdeaReading::withoutAGuiIdeasTakeTheDefaultFont()
{
    // With a GUI application present the absence of messages would prove nothing, so this
    // condition is checked first.
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    // The document from init() was built before the handler was in place, so it is dropped and a
    // new one is built under watch.
    m_doc.reset();
    TestSupport::flushDeletions();
    s_guiRequests.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectGuiRequests);
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    const QFont font = newIdea()->font();
    // The handler is put back before the checks because a failing check returns at once and would
    // leave it installed for later code.
    qInstallMessageHandler(previous);
    QCOMPARE(font, QFont());
    QVERIFY2(s_guiRequests.isEmpty(), qPrintable(s_guiRequests.join(QLatin1Char('\n'))));
}

// The guiless main is a condition of withoutAGuiIdeasTakeTheDefaultFont(), which fails if the
// application object is a QGuiApplication.
TW_TEST_GUILESS_MAIN(tst_IdeaReading)
#include "tst_ideareading.moc"
