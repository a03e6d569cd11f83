/*
 * Tests the table of idea kinds and the IdeaNode answers for the same kinds: keys, type codes,
 * labels, icons, conversion, linking and parenting. A kind is a single bit from 1 to 256, so some
 * rules can be asked about several kinds at once with a mask. The value 3 has two bits, names no
 * kind, and serves in the tests as the unknown one. Ideas are built on their own here, without a
 * document; the hyperlink and reference switch is the one setting the tests change outside their
 * own nodes.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/StyleDefaults.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QTest>

using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {
// A drawable of any type code, to see what the idea casts make of other nodes.
class OtherDrawable : public Orvan::Document::DrawableNode
{
public:
    explicit OtherDrawable(int code)
        : m_code(code)
    {
    }
    int nodeType() const override { return m_code; }
    bool isLinkNode() const override { return m_code == LinkNodeType; }

private:
    int m_code;
};
} // namespace

class tst_IdeaKinds : public QObject
{
    Q_OBJECT

private slots:
    void keysAndCodesOfEveryKind_data();
    void keysAndCodesOfEveryKind();
    void keyLookupIsExactAndLowerCase_data();
    void keyLookupIsExactAndLowerCase();
    void unknownTypeAnswersTheEndRow();
    void linkConversionAndParentRules_data();
    void linkConversionAndParentRules();
    void conversionTargetsFollowTheTable();
    void castsTellIdeasFromOtherNodes_data();
    void castsTellIdeasFromOtherNodes();
    void ideaOfNoKnownKindIsStillAnIdea();
    void labelsAndIconNamesOfIdeas_data();
    void labelsAndIconNamesOfIdeas();
    void fallbackIconIsAWhiteDiscOfTheRequestedSize();
    void kindIconKeepsTheFirstSizeAndScales();
};

// Each code is 0x309 plus one further bit. From type 4 on that bit is the type times 0x800, as 4
// gives 0x2000, but text (1) has 0x1000 and hyperlink (2) has 0x800, so a code cannot be had from
// a type by shifting.
void tst_IdeaKinds::keysAndCodesOfEveryKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("displayName");
    QTest::newRow("text") << 1 << "text" << 0x1309 << "Text";
    QTest::newRow("hyperlink") << 2 << "hyperlink" << 0x0B09 << "Hyperlink";
    QTest::newRow("toc") << 4 << "toc" << 0x2309 << "Table of Contents";
    QTest::newRow("bib") << 8 << "bib" << 0x4309 << "Reference List";
    QTest::newRow("bibref") << 16 << "bibref" << 0x8309 << "Reference";
    QTest::newRow("table") << 32 << "table" << 0x10309 << "Table";
    QTest::newRow("lot") << 64 << "lot" << 0x20309 << "List of Tables";
    QTest::newRow("image") << 128 << "image" << 0x40309 << "Image";
    QTest::newRow("loi") << 256 << "loi" << 0x80309 << "List of Images";
}

void tst_IdeaKinds::keysAndCodesOfEveryKind()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(QString, displayName);

    QCOMPARE(Kinds::keyString(type), key);
    QCOMPARE(Kinds::typeFromKeyString(key), type);
    QCOMPARE(Kinds::nodeTypeCode(type), code);
    QCOMPARE(Kinds::typeFromNodeTypeCode(code), type);
    QCOMPARE(Kinds::displayName(type), displayName);
    QVERIFY(Node::hasType(code, Node::IdeaNodeType));

    IdeaNode idea(type, QUuid::createUuid());
    QCOMPARE(idea.nodeType(), code);
    QCOMPARE(idea.ideaType(), type);
}

// -1 means that no kind has the key. Upper-case LOI is the label of kind 256, while its key is
// loi, so labels do not pass as keys.
void tst_IdeaKinds::keyLookupIsExactAndLowerCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("type");
    QTest::newRow("capitalised") << "Text" << -1;
    QTest::newRow("upper case") << "BIBREF" << -1;
    QTest::newRow("trailing blank") << "toc " << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("type name, not key") << "LOI" << -1;
    QTest::newRow("reference") << "bibref" << 16;
}

void tst_IdeaKinds::keyLookupIsExactAndLowerCase()
{
    QFETCH(QString, key);
    QFETCH(int, type);
    QCOMPARE(Kinds::typeFromKey(key.toLatin1().constData()), type);
    QCOMPARE(Kinds::typeFromKeyString(key), type);
}

// The answers for no kind differ by return type: a null pointer, a null string, empty strings, an
// empty list, code 0, and -1 for a key.
void tst_IdeaKinds::unknownTypeAnswersTheEndRow()
{
    QCOMPARE(Kinds::typeFromKey(nullptr), -1);
    QVERIFY(Kinds::key(3) == nullptr);
    QVERIFY(Kinds::keyString(3).isNull());
    QVERIFY(Kinds::displayName(3).isEmpty());
    QVERIFY(Kinds::label(3).isEmpty());
    QCOMPARE(Kinds::nodeTypeCode(3), 0);
    QVERIFY(Kinds::conversionTargets(3).isEmpty());
    QCOMPARE(Kinds::allTypes(), (QList<int>{1, 2, 4, 8, 16, 32, 64, 128, 256}));
}

void tst_IdeaKinds::linkConversionAndParentRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("image converts to text") << "convert" << 128 << 1 << true;
    QTest::newRow("image converts to image") << "convert" << 128 << 128 << true;
    // 129 is 128 + 1, image and text in one mask; image allows both bits.
    QTest::newRow("image converts to both at once") << "convert" << 128 << 129 << true;
    QTest::newRow("text does not convert to image") << "convert" << 1 << 128 << false;
    QTest::newRow("table converts only to itself") << "convert" << 32 << 1 << false;
    QTest::newRow("unknown kind converts to nothing") << "convert" << 3 << 1 << false;
    // An empty mask asks for nothing, so the answer is true even for a kind that converts to
    // nothing.
    QTest::newRow("unknown kind, empty mask") << "convert" << 3 << 0 << true;
    QTest::newRow("reference not with text") << "link" << 16 << 1 << false;
    QTest::newRow("reference list with reference") << "link" << 8 << 16 << true;
    QTest::newRow("text not with reference") << "link" << 1 << 16 << false;
    // 0x1EF is 495, the sum 511 of the nine kind bits less 16 for the reference.
    QTest::newRow("text with every other kind") << "link" << 1 << 0x1EF << true;
    QTest::newRow("table with list of tables") << "link" << 32 << 64 << true;
    QTest::newRow("table not with list of images") << "link" << 32 << 256 << false;
    QTest::newRow("unknown kind links to nothing") << "link" << 3 << 1 << false;
    QTest::newRow("text parents a table") << "parent" << 1 << 32 << true;
    QTest::newRow("table does not parent text") << "parent" << 32 << 1 << false;
    // Hyperlink and list of tables rank alike, so neither takes the parent role over the other.
    // False for (a, b) therefore does not mean true for (b, a).
    QTest::newRow("equal precedence one way") << "parent" << 2 << 64 << false;
    QTest::newRow("equal precedence other way") << "parent" << 64 << 2 << false;
    QTest::newRow("known kind over unknown") << "parent" << 16 << 3 << true;
    QTest::newRow("unknown kind under known") << "parent" << 3 << 16 << false;
}

// The rule word picks the function; a word other than convert or link is treated as the parent
// rule.
void tst_IdeaKinds::linkConversionAndParentRules()
{
    QFETCH(QString, rule);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, expected);
    if (rule == QLatin1String("convert"))
        QCOMPARE(Kinds::canConvertTo(a, b), expected);
    else if (rule == QLatin1String("link"))
        QCOMPARE(Kinds::canLinkTo(a, b), expected);
    else
        QCOMPARE(Kinds::takesParentRole(a, b), expected);
}

void tst_IdeaKinds::conversionTargetsFollowTheTable()
{
    QCOMPARE(Kinds::conversionTargets(Kinds::Image), (QList<int>{Kinds::Text, Kinds::Image}));
    QCOMPARE(Kinds::conversionTargets(Kinds::Table), QList<int>{Kinds::Table});
    IdeaNode image(Kinds::Image, QUuid::createUuid());
    QCOMPARE(image.conversionTargets(), (QList<int>{Kinds::Text, Kinds::Image}));
    QVERIFY(!image.isHyperlinkOrReference());
    IdeaNode reference(Kinds::BibRef, QUuid::createUuid());
    // The switch is not part of the node: the same reference answers differently before and after.
    // It is turned on last and so is left on for the tests that follow.
    Orvan::Document::setHyperlinkReferenceFeature(false);
    QVERIFY(!reference.isHyperlinkOrReference());
    Orvan::Document::setHyperlinkReferenceFeature(true);
    QVERIFY(reference.isHyperlinkOrReference());
}

void tst_IdeaKinds::castsTellIdeasFromOtherNodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("isIdea");
    QTest::newRow("link") << int(Node::LinkNodeType) << false;
    QTest::newRow("plain drawable") << int(Node::DrawableNodeType) << false;
    QTest::newRow("idea code") << 0x309 << true;
    QTest::newRow("list of images code") << 0x80309 << true;
}

void tst_IdeaKinds::castsTellIdeasFromOtherNodes()
{
    QFETCH(int, code);
    QFETCH(bool, isIdea);
    OtherDrawable node(code);
    // The fast cast goes by the type code; only ideas carry idea codes in the program, so a
    // stand-in with an idea code is checked by its classification, never downcast.
    QCOMPARE(node.isOfType(Node::IdeaNodeType), isIdea);
    // The run-time check is not fooled by the type code.
    QVERIFY(!IdeaNode::dynamicCastFromNode(&node));
    QVERIFY(!IdeaNode::castFromNode(static_cast<Node *>(nullptr)));

    IdeaNode idea(Kinds::Text, QUuid::createUuid());
    QCOMPARE(IdeaNode::castFromNode(&idea), &idea);
    if (!isIdea) {
        QVERIFY(!IdeaNode::castFromNode(&node));
        // The plain node and the null are dropped, so the result can be shorter than the input and
        // its indexes need not match.
        QCOMPARE(IdeaNode::toIdeaVector({&node, &idea, nullptr}), QVector<IdeaNode *>{&idea});
    }
}

void tst_IdeaKinds::ideaOfNoKnownKindIsStillAnIdea()
{
    // The table gives code 0 for kind 3, but the node itself falls back on the bare idea code
    // 0x309, which keeps the cast working.
    IdeaNode idea(3, QUuid::createUuid());
    QCOMPARE(idea.nodeType(), 0x309);
    QCOMPARE(IdeaNode::castFromNode(&idea), &idea);
    QVERIFY(idea.typeIconPixmap().isNull());
    QVERIFY(idea.typeLabelText().isEmpty());
}

// Table and list of tables have a display name but no label, and the icon names of the lists of
// tables and images differ from their keys, so neither can stand in for the other.
void tst_IdeaKinds::labelsAndIconNamesOfIdeas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("text") << 1 << "T" << "text";
    QTest::newRow("hyperlink without URL") << 2 << "L" << "hyperlink";
    QTest::newRow("toc") << 4 << "TOC" << "toc";
    QTest::newRow("bib") << 8 << "RL" << "bib";
    QTest::newRow("bibref") << 16 << "R" << "bibref";
    QTest::newRow("table has no label") << 32 << "" << "table";
    QTest::newRow("lot has no label") << 64 << "" << "listoftablerefs";
    QTest::newRow("image") << 128 << "IMG" << "image";
    QTest::newRow("loi") << 256 << "LOI" << "listofimagerefs";
}

void tst_IdeaKinds::labelsAndIconNamesOfIdeas()
{
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(QString, iconName);
    IdeaNode idea(type, QUuid::createUuid());
    QCOMPARE(idea.typeLabelText(), label);
    QCOMPARE(idea.typeLabel(), label);
    QCOMPARE(idea.typeIconName(), iconName);
}

void tst_IdeaKinds::fallbackIconIsAWhiteDiscOfTheRequestedSize()
{
    // No icon database in this program: every idea draws its label into a disc.
    IdeaNode table(Kinds::Table, QUuid::createUuid());
    // A table is used because its label is empty: in another kind, such as image with IMG, letters
    // could cover the centre pixel tested below.
    const QPixmap icon = table.typeIcon(QSize(40, 40));
    QCOMPARE(icon.size(), QSize(40, 40));
    const QImage image = icon.toImage();
    QCOMPARE(QColor(image.pixel(20, 20)), QColor(Qt::white));
    // The corner lies outside the disc and has to stay transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // Another size is drawn again; clearing the cache keeps the result.
    QCOMPARE(table.typeIcon(QSize(24, 24)).size(), QSize(24, 24));
    table.clearTypeIconCache();
    QCOMPARE(table.typeIcon(QSize(24, 24)).size(), QSize(24, 24));
}

void tst_IdeaKinds::kindIconKeepsTheFirstSizeAndScales()
{
    // The larger size is asked for first, so the second call has a 64 pixel picture to go down
    // from to 16. An unknown kind also gets a picture, while typeIconPixmap() of such an idea is
    // null.
    const QPixmap first = Kinds::icon(Kinds::LOT, 64);
    QCOMPARE(first.size(), QSize(64, 64));
    QCOMPARE(Kinds::icon(Kinds::LOT, 16).size(), QSize(16, 16));
    QVERIFY(!Kinds::icon(3, 16).isNull());
}

// The icon tests make QPixmaps, which Qt allows only with a GUI application running.
TW_TEST_MAIN(tst_IdeaKinds)
#include "tst_ideakinds.moc"
