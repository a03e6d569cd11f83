/*
 * Checks the reading of a large file in pieces against Qt's parse of the same bytes as one tree. A
 * test builds or loads the bytes and lets scanData() fill a NativeFileLayout with offsets into
 * them. It then checks those offsets directly, or passes one container's entry to a
 * ContainerRunReader and collects what next() hands out. The scan has to come first, and its
 * offsets fit only data of the same length and layout. Elements from both sides are flattened to
 * strings, so a failed comparison shows where they part.
 */
#include "document/model/ReadAttribute.h"
#include "document/model/StreamedChildren.h"
#include "persistence/native/ContainerRunReader.h"
#include "persistence/native/NativeFileLayout.h"
#include "persistence/native/XMLDocVersionReader.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <memory>

using Orvan::Document::NodeAttribute;
using Orvan::Document::StreamedChildren;
using Orvan::Persistence::ContainerRunReader;
using Orvan::Persistence::NativeFileLayout;
using Orvan::Persistence::XMLDocVersionReader;

namespace {

// The line feed at the end is not part of the prolog as the layout measures it: prologEnd is
// expected one byte before the end of this text, straight after "?>".
const QByteArray Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A current file whose document node holds the given content, and a resources node with one shape.
QByteArray fileWithDocument(const QByteArray &content)
{
    // The document node comes first, so containers.first() is the one holding the content under
    // test. The ">" inside the quoted layernames value checks that a start tag is not taken to end
    // there, which would make the content start too early.
    return Head + "<Orvan version=\"1.19\"><Node title=\"root\"><Node title=\"document\" layernames=\"a>b\">" + content
           + "</Node><Node title=\"resources\"><Shape id=\"s\"/></Node><Variable name=\"v\"/></Node></Orvan>\n";
}

// Many ideas with bodies, as a saved map holds them.
QByteArray manyIdeas(int count)
{
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        // White space stands before each idea, and the body holds tags and an "&amp;" inside a
        // CDATA section, where they are plain characters and must not be counted as elements.
        content += "\n\t\t\t<Text id=\"" + QByteArray::number(i) + "\" title=\"Idea " + QByteArray::number(i)
                   + "\" x=\"1\" y=\"2\">\n\t\t\t\t<RTFText><![CDATA[<p>Notes on <b>" + QByteArray::number(i)
                   + "</b> &amp; more</p>]]></RTFText>\n\t\t\t</Text>";
    }
    // This white space follows the last child and has no element after it, so it can only belong
    // to the last run.
    return content + "\n\t\t";
}

QByteArray contentOf(const QByteArray &data, const NativeFileLayout::Container &container)
{
    // contentEnd is one past the last byte, so the difference is the length; an empty container
    // gives an empty array.
    return data.mid(container.contentStart, container.contentEnd - container.contentStart);
}

// A child element just handed out, with the attributes its reader read apart from it (the
// element then holds none) put back, as the node readers see them.
QDomElement asRead(const QDomElement &child)
{
    // A null first pointer means that nothing was read apart and the child already carries its own
    // attributes.
    const StreamedChildren::AttributeRange apart = StreamedChildren::attributesReadApart(child);
    if (!apart.first)
        return child;
    // Attributes may be in the element or apart from it, not in both. A null element stands for a
    // breach of that rule and makes the caller's comparison fail.
    if (child.hasAttributes())
        return QDomElement();
    // QDomElement is a handle to shared data, so setting attributes on the child itself would
    // change the reader's element; the deep copy keeps that one as it was handed out.
    QDomElement whole = child.cloneNode(true).toElement();
    for (auto it = apart.first; it != apart.second; ++it) {
        // Count marks a name that has no enum value of its own; its spelling is then in otherName.
        whole.setAttribute(it->attribute == NodeAttribute::Count ? it->otherName
                                                                 : Orvan::Document::nodeAttributeName(it->attribute),
                           it->value);
    }
    return whole;
}

// A child element as the readers see it: its tag, identity, title and text.
QString described(const QDomElement &child)
{
    // text() gathers the character data of all descendants, so a change in a nested body shows
    // here too, though not which element held it.
    return child.tagName() + QLatin1Char('|') + child.attribute(QStringLiteral("id")) + QLatin1Char('|')
           + child.attribute(QStringLiteral("title")) + QLatin1Char('|') + child.text();
}

// A node and everything under it, with every attribute and every character shown.
QString dumped(const QDomNode &node)
{
    const auto shown = [](QString text) {
        return text.replace(QLatin1Char('\r'), QLatin1String("\\r"))
            .replace(QLatin1Char('\n'), QLatin1String("\\n"))
            .replace(QLatin1Char('\t'), QLatin1String("\\t"));
    };
    // The type number tells a CDATA section from ordinary text with the same characters. For
    // example, <Note>a<![CDATA[b]]>c</Note> gives 1 Note[](3 #text"a")(4 #cdata-section"b")(3
    // #text"c").
    QString out = QString::number(node.nodeType()) + QLatin1Char(' ') + node.nodeName();
    if (node.isElement()) {
        const QDomNamedNodeMap attributes = node.attributes();
        QStringList pairs;
        for (int i = 0; i < attributes.count(); ++i)
            pairs.append(attributes.item(i).nodeName() + QLatin1Char('=') + shown(attributes.item(i).nodeValue()));
        // The attribute map promises no order, and asRead() may have added the attributes again,
        // so the pairs are sorted to make equal elements dump alike.
        pairs.sort();
        out += QLatin1Char('[') + pairs.join(QLatin1Char(' ')) + QLatin1Char(']');
    } else {
        out += QLatin1Char('"') + shown(node.nodeValue()) + QLatin1Char('"');
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        out += QLatin1Char('(') + dumped(child) + QLatin1Char(')');
    return out;
}

} // namespace

// The light pass finds where a file's large containers lie and cuts their content into runs;
// a run reader hands out their children as the whole file's tree holds them.
class tst_NativeFileLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row added by the slot of the same name ending in _data.
    void containersAreWhereTheReaderTakesChildren_data();
    void containersAreWhereTheReaderTakesChildren();
    void runsAreCutAtTheEndsOfChildren();
    void runsGiveTheChildrenOfTheWholeTree();
    void aBrokenRunIsReported();
    void runsKeepWhatTheWholeFileParserKeeps_data();
    void runsKeepWhatTheWholeFileParserKeeps();
};

// The two lists of a row run in parallel, one entry per expected container in file order. Child
// counts take in direct child elements only: the RTFText within a Text adds nothing, nor do
// comments and instructions.
void tst_NativeFileLayout::containersAreWhereTheReaderTakesChildren_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QList<QByteArray>>("contents");
    QTest::addColumn<QList<int>>("childCounts");

    QTest::newRow("document and resources")
        << fileWithDocument("<Canvas/><Text id=\"1\"><RTFText>a</RTFText></Text><Link id=\"2\"/>")
        << QList<QByteArray>{"<Canvas/><Text id=\"1\"><RTFText>a</RTFText></Text><Link id=\"2\"/>", "<Shape id=\"s\"/>"}
        << QList<int>{3, 1};
    // The comment, the quoted value, the CDATA section and the instruction all hold text shaped
    // like tags. Only the one real Text counts, and the "</Node>" in the CDATA section must not
    // end the container.
    QTest::newRow("markup that only looks like elements")
        << fileWithDocument("<!-- <Text> --><Text title=\"a>b\"><![CDATA[</Node><Link>]]></Text><?pi <x>?>")
        << QList<QByteArray>{"<!-- <Text> --><Text title=\"a>b\"><![CDATA[</Node><Link>]]></Text><?pi <x>?>",
                             "<Shape id=\"s\"/>"}
        << QList<int>{1, 1};
    // The inner Node is no container of its own, and its end tag must not be taken for that of the
    // document node, so nesting has to be followed.
    QTest::newRow("nodes deeper in an idea")
        << fileWithDocument("<Text><Node title=\"x\"><Text/></Node></Text>")
        << QList<QByteArray>{"<Text><Node title=\"x\"><Text/></Node></Text>", "<Shape id=\"s\"/>"} << QList<int>{1, 1};
    QTest::newRow("any case")
        << QByteArray(Head + "<Orvan version=\"1.19\"><node title=\"root\"><NODE title=\"document\"><Text/></NODE></node></Orvan>")
        << QList<QByteArray>{"<Text/>"} << QList<int>{1};
    // Of these two empty nodes just one is expected as a container, with no content and no
    // children, yet the test still asks for one run.
    QTest::newRow("empty nodes hold nothing")
        << QByteArray(Head + "<Orvan version=\"1.19\"><Node title=\"root\"><Node title=\"document\"/><Node title=\"resources\"></Node></Node></Orvan>")
        << QList<QByteArray>{""} << QList<int>{0};
    // The right title is not enough: a container has to lie inside the Node under the root
    // element, so this row and the next expect none.
    QTest::newRow("a node right under the root")
        << QByteArray(Head + "<Orvan version=\"1.19\"><Node title=\"resources\"><Shape/></Node></Orvan>")
        << QList<QByteArray>{} << QList<int>{};
    QTest::newRow("under another element")
        << QByteArray(Head + "<Orvan version=\"1.19\"><Other><Node title=\"document\"><Text/></Node></Other></Orvan>")
        << QList<QByteArray>{} << QList<int>{};
}

void tst_NativeFileLayout::containersAreWhereTheReaderTakesChildren()
{
    QFETCH(QByteArray, data);
    QFETCH(QList<QByteArray>, contents);
    QFETCH(QList<int>, childCounts);

    NativeFileLayout layout;
    XMLDocVersionReader reader;
    QVERIFY(reader.scanData(data, layout));
    // The file says "1.19"; the missing third part reads as zero.
    QCOMPARE(reader.version().toString(), QStringLiteral("1.19.0"));
    QCOMPARE(layout.prologEnd, Head.size() - 1);
    // A failed QCOMPARE leaves the function, so the at(i) calls below stay within both lists.
    QCOMPARE(layout.containers.size(), contents.size());
    for (int i = 0; i < contents.size(); ++i) {
        QCOMPARE(contentOf(data, layout.containers.at(i)), contents.at(i));
        QCOMPARE(layout.containers.at(i).childCount, childCounts.at(i));
        QCOMPARE(layout.containers.at(i).runCount(), 1);
    }
}

void tst_NativeFileLayout::runsAreCutAtTheEndsOfChildren()
{
    const QByteArray data = fileWithDocument(manyIdeas(3000));
    NativeFileLayout layout;
    QVERIFY(XMLDocVersionReader().scanData(data, layout));
    QCOMPARE(layout.containers.size(), 2);
    const NativeFileLayout::Container &document = layout.containers.first();
    QCOMPARE(document.childCount, 3000);
    // With fewer runs the checks in the loop would say little about the cuts, so the test insists
    // that 3000 ideas are enough to make several.
    QVERIFY(document.runCount() > 3);

    QByteArray joined;
    int children = 0;
    for (int run = 0; run < document.runCount(); ++run) {
        const QByteArray bytes = data.mid(document.runStart(run), document.runEnd(run) - document.runStart(run));
        joined += bytes;
        // Each run is whole elements: it parses on its own.
        QDomDocument tree;
        // A run holds many elements side by side, while an XML document needs a single root, hence
        // the <r> around it.
        QVERIFY2(tree.setContent("<r>" + bytes + "</r>"), qPrintable(QString::number(run)));
        QVERIFY(!tree.documentElement().firstChildElement().isNull());
        // This counts Text elements at any depth, which equals the number of children only because
        // manyIdeas() puts no idea inside another.
        children += tree.documentElement().elementsByTagName(QStringLiteral("Text")).count();
        // Every run but the last is at least the size runs are cut to; the white space
        // before the end tag goes with the last element.
        if (run + 1 < document.runCount())
            QVERIFY(bytes.size() >= NativeFileLayout::RunBytes);
        else
            QVERIFY(bytes.trimmed().endsWith("</Text>"));
    }
    // The runs put end to end must give the content back byte for byte, so there is no gap or
    // overlap between them.
    QCOMPARE(joined, contentOf(data, document));
    QCOMPARE(children, 3000);
}

void tst_NativeFileLayout::runsGiveTheChildrenOfTheWholeTree()
{
    QFile file(QFINDTESTDATA("nativefiles/bench-map.ovk"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    NativeFileLayout layout;
    QVERIFY(XMLDocVersionReader().scanData(data, layout));
    QVERIFY(!layout.containers.isEmpty());
    // More than one run is needed for next() to have to pass from one run to the following one.
    QVERIFY(layout.containers.first().runCount() > 1);

    QDomDocument whole;
    QVERIFY(whole.setContent(data));
    const QDomElement container =
        whole.documentElement().firstChildElement(QStringLiteral("Node")).firstChildElement(QStringLiteral("Node"));
    // Confirms that the element found by position in the tree is the one the layout's first
    // container describes.
    QCOMPARE(container.attribute(QStringLiteral("title")), QStringLiteral("document"));
    QStringList fromTree;
    for (QDomElement child = container.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        fromTree.append(described(child));

    auto reader = std::make_unique<ContainerRunReader>(container, data, layout.prologEnd, layout.containers.first());
    // The reader can be looked up by its container element for as long as it lives; the end of the
    // test checks that destroying it ends this.
    QCOMPARE(Orvan::Document::StreamedChildren::of(container), reader.get());
    // count() is asked before the first next(), so the total has to be known without reading the
    // children.
    QCOMPARE(reader->count(), fromTree.size());
    QStringList fromRuns;
    int readApart = 0;
    for (QDomElement child = reader->next(); !child.isNull(); child = reader->next()) {
        readApart += StreamedChildren::attributesReadApart(child).first ? 1 : 0;
        fromRuns.append(described(asRead(child)));
    }
    // The ideas and links of a plain map, nearly all of it, make no tree node per attribute.
    QVERIFY(readApart > fromTree.size() / 2);
    QCOMPARE(fromRuns, fromTree);
    // Every child has been handed out by now, and having nothing left to parse has to count as
    // success.
    QVERIFY(reader->parseRest());
    reader.reset();
    QVERIFY(!Orvan::Document::StreamedChildren::of(container));
}

void tst_NativeFileLayout::aBrokenRunIsReported()
{
    QByteArray data = fileWithDocument(manyIdeas(2000));
    NativeFileLayout layout;
    QVERIFY(XMLDocVersionReader().scanData(data, layout));
    const NativeFileLayout::Container document = layout.containers.first();
    QVERIFY(document.runCount() > 2);
    // A bracket where an attribute should be, in the second run.
    const int at = data.indexOf(" x=\"1\"", document.runStart(1));
    // The match starts at the space, so one byte further is the "x", and x="1" turns into <="1".
    // One byte replaces another after the scan, so all the offsets still fit. The run is neither
    // the first nor the last.
    data[at + 1] = '<';

    QDomDocument tree;
    // An element without children is enough here, since the ideas come from the bytes and not from
    // this tree.
    const QDomElement element = tree.createElement(QStringLiteral("Node"));
    {
        ContainerRunReader reader(element, data, layout.prologEnd, document);
        int read = 0;
        try {
            while (!reader.next().isNull())
                ++read;
            QFAIL("the broken run was read");
        } catch (const ContainerRunReader::NotWellFormed &) {
        }
        // Ideas of the intact first run must come out before the exception, and the damage must
        // stop the rest.
        QVERIFY(read > 0 && read < document.childCount);
    }
    // The block above has ended the first reader, so only one is attached to the element at a
    // time. parseRest() reports the damage by its result, without any call to next().
    ContainerRunReader unread(element, data, layout.prologEnd, document);
    QVERIFY(!unread.parseRest());
}

// Where two parsers could read a run apart (line ends, white space in attribute values or
// alone in a CDATA section, references, comments), each child is what the whole file's tree
// holds, to the last character.
void tst_NativeFileLayout::runsKeepWhatTheWholeFileParserKeeps_data()
{
    QTest::addColumn<QByteArray>("content");

    // Only the start tag; each row that uses it adds the end tag itself.
    const QByteArray idea = "<Text id=\"1\" title=\"t\">";
    QTest::newRow("plain ideas") << manyIdeas(3);
    QTest::newRow("carriage returns in a body")
        << idea + "\r\n<RTFText><![CDATA[<p>a\r\nb\rc</p>]]></RTFText>\r\n</Text>";
    // XML has a raw tab or line feed in an attribute value read as a space, whereas one written as
    // a character reference, as in a later row, is kept.
    QTest::newRow("tab and line feed in an attribute") << QByteArray("<Text id=\"1\" title=\"a\tb\nc\"/>");
    QTest::newRow("line feed in a single-quoted attribute") << QByteArray("<Text id='1' title='a\nb'/>");
    QTest::newRow("white space alone in a CDATA section") << idea + "<RTFText><![CDATA[ \n\t]]></RTFText></Text>";
    QTest::newRow("empty CDATA section") << idea + "<RTFText><![CDATA[]]></RTFText></Text>";
    QTest::newRow("character references in an attribute") << QByteArray("<Text id=\"1\" title=\"a&#10;b&#x9;c\"/>");
    QTest::newRow("references in text") << idea + "<Note>a &amp; b &lt;c&gt; &#32;</Note></Text>";
    QTest::newRow("reference of white space alone") << idea + "<Note>&#32;</Note></Text>";
    // XML does not allow "--" inside a comment, so this row is about both parsers giving the same
    // verdict on it.
    QTest::newRow("comment and instruction") << idea + "<!-- a -- b --><?keep this?></Text>";
    QTest::newRow("text beside a CDATA section") << idea + "<Note>a<![CDATA[b]]>c</Note></Text>";
    // The two bytes are U+00A0 in UTF-8. QChar::isSpace() accepts that character, but XML does not
    // count it as white space, so a blank test built on the former would drop real content.
    QTest::newRow("non-breaking space alone in a CDATA section")
        << idea + "<RTFText><![CDATA[\xC2\xA0]]></RTFText></Text>";
    QTest::newRow("non-breaking space alone as text") << idea + "<Note>\xC2\xA0</Note></Text>";
    // Names have to keep their case: "Title" and "ID" must come back spelled as in the file, and
    // "extra" must not be lost.
    QTest::newRow("links, an idea without attributes, unknown and upper-case names")
        << QByteArray("<Link id=\"l\" points=\"1 2\" Title=\"T\" extra=\"e\"/><Text/><TEXT ID=\"2\"/><Shape id=\"s\"/>");
    // asRead() restores attributes only on the child handed out, so the inner idea has to hold its
    // own in the tree.
    QTest::newRow("an idea inside an idea keeps its attributes")
        << idea + "<Text id=\"2\" title=\"inner\"><RTFText>b</RTFText></Text></Text>";
    QTest::newRow("namespace declaration") << QByteArray("<Text id=\"1\" xmlns:a=\"u\" a:b=\"c\"/>");
    // A repeated attribute is not well formed, yet the light scan must still succeed, as the test
    // verifies that first; the refusal is left to the run reader.
    QTest::newRow("same attribute twice") << QByteArray("<Text id=\"1\" id=\"2\"/>");
}

void tst_NativeFileLayout::runsKeepWhatTheWholeFileParserKeeps()
{
    QFETCH(QByteArray, content);

    const QByteArray data = fileWithDocument(content);
    NativeFileLayout layout;
    QVERIFY(XMLDocVersionReader().scanData(data, layout));
    QVERIFY(!layout.containers.isEmpty());
    QDomDocument whole;
    // The result is kept and not verified, because some rows are meant to be refused. The tree's
    // children are compared only if the reader gets through without an exception.
    const bool wellFormed = whole.setContent(data);
    const QDomElement container =
        whole.documentElement().firstChildElement(QStringLiteral("Node")).firstChildElement(QStringLiteral("Node"));
    QStringList fromTree;
    for (QDomElement child = container.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        fromTree.append(dumped(child));

    QDomDocument tree;
    ContainerRunReader reader(tree.createElement(QStringLiteral("Node")), data, layout.prologEnd,
                              layout.containers.first());
    QStringList fromRuns;
    try {
        for (QDomElement child = reader.next(); !child.isNull(); child = reader.next())
            fromRuns.append(dumped(asRead(child)));
    } catch (const ContainerRunReader::NotWellFormed &) {
        // A refusal is right only if the whole file was refused too; the children read before it
        // are then not compared.
        QVERIFY2(!wellFormed, "a run of a well-formed file was refused");
        return;
    }
    // Reached only when the reader did not throw, so the whole file must have parsed as well.
    QVERIFY2(wellFormed, "a run of a file that is not well formed was read");
    QCOMPARE(fromRuns, fromTree);
}

TW_TEST_GUILESS_MAIN(tst_NativeFileLayout)
#include "tst_nativefilelayout.moc"
