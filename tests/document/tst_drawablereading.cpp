/*
 * Checks how a drawable node takes its values from the attributes of an XML element: bounds, flags
 * for one or several layers, neighbour ids, appearance and dates. Each test hands a list of names
 * and texts to ReadFixture, which builds the element, passes it to readXML() and leaves the node
 * to be inspected. The perLayer argument decides whether the lists with one entry per layer are
 * read or the single values that apply to layer 0. Date tests compare with Qt's own ISO parser
 * instead of fixed results.
 */
#include "document/model/DrawableNode.h"
#include "document/model/IdPairList.h"
#include "document/model/LayeredNode.h"
#include "tests/support/TestRegistry.h"

#include "TestNodes.h"

#include <QDomDocument>
#include <QTest>

#include <memory>

using Orvan::Document::DrawableNode;
using Orvan::Document::IdPairList;
using Orvan::Document::LayeredNode;

namespace {

using Attributes = QList<QPair<QString, QString>>;

// Reads one element with the given attributes into a drawable under a three-layer node.
struct ReadFixture
{
    // Two insertions bring the parent to three layers, since a new LayeredNode starts with one.
    // They come before the node is attached, so the tests can expect flag lists of three entries.
    ReadFixture()
    {
        layers.insertLayer(-1, 0);
        layers.insertLayer(-1, 0);
        node = new TestDrawable;
        layers.attachChild(node);
    }

    // The element and the id list are local, so a test sees just what the node itself has kept.
    // setAttribute() replaces an earlier value of the same name, so a name listed twice would
    // count with its last text.
    void read(const Attributes &attributes, bool perLayer)
    {
        QDomDocument dom;
        QDomElement element = dom.createElement(QStringLiteral("text"));
        for (const auto &attribute : attributes)
            element.setAttribute(attribute.first, attribute.second);
        IdPairList ids;
        node->readXML(element, ids, false, perLayer, false);
    }

    LayeredNode layers;
    // Attached to layers in the constructor and valid as long as the fixture; the tests do not
    // delete it.
    TestDrawable *node = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Attributes)

class tst_DrawableReading : public QObject
{
    Q_OBJECT

private slots:
    void lineWidthIsBounded_data();
    void lineWidthIsBounded();
    void singleLayerAttributesApplyToLayerZero_data();
    void singleLayerAttributesApplyToLayerZero();
    void perLayerListsReplaceSingleValues();
    void oneLayerFoldListIsInverted_data();
    void oneLayerFoldListIsInverted();
    void singleValuesWithoutTheSecondOption();
    void textViewFlagsUnderEitherName_data();
    void textViewFlagsUnderEitherName();
    void emptyVisibleListHidesLayerZeroOnly();
    void neighbourListsPerLayer();
    void appearanceAndDates();
    void datesReadAsTheISOParserReadsThem_data();
    void datesReadAsTheISOParserReadsThem();
    void repeatedDatesEachReadAsWritten();
    void unknownOrEmptyValuesKeepTheCurrentOnes();
};

void tst_DrawableReading::lineWidthIsBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // The width is held between 1 and 10. Text that is no number ends at 1, like zero, and not at
    // the default width of 2.
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("too wide") << QStringLiteral("25") << 10;
    QTest::newRow("no number") << QStringLiteral("wide") << 1;
    QTest::newRow("in range") << QStringLiteral("4") << 4;
}

void tst_DrawableReading::lineWidthIsBounded()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    ReadFixture fixture;
    fixture.read({{QStringLiteral("linewidth"), text}}, false);
    QCOMPARE(fixture.node->lineWidth(), width);
}

void tst_DrawableReading::singleLayerAttributesApplyToLayerZero_data()
{
    // The attribute says whether the node is expanded and the node stores whether it is collapsed,
    // so the two columns are opposites.
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("old file, folded") << QStringLiteral("false") << true;
    QTest::newRow("old file, unfolded") << QStringLiteral("true") << false;
}

void tst_DrawableReading::singleLayerAttributesApplyToLayerZero()
{
    QFETCH(QString, expanded);
    QFETCH(bool, collapsed);
    ReadFixture fixture;
    // Layer 0 alone takes these values; layer 1 keeps its defaults, unfolded and shown in the text
    // view. "FALSE" in capitals still reads as false.
    fixture.read({{QStringLiteral("visible"), expanded},
                  {QStringLiteral("visibleonlayer"), QStringLiteral("1")},
                  {QStringLiteral("showtext"), QStringLiteral("FALSE")}},
                 false);
    QCOMPARE(fixture.node->isCollapsed(0), collapsed);
    QCOMPARE(fixture.node->isCollapsed(1), false);
    QVERIFY(fixture.node->isVisible(0));
    QVERIFY(!fixture.node->showInTextView(0));
    QVERIFY(fixture.node->showInTextView(1));
}

void tst_DrawableReading::perLayerListsReplaceSingleValues()
{
    ReadFixture fixture;
    // Each single value contradicts the list for layer 0, so the result shows which one wins. The
    // fold list is inverted entry by entry: true;false;true gives collapsed values of false, true,
    // false. The visibility list is taken as it stands.
    fixture.read({{QStringLiteral("visiblev"), QStringLiteral("true;false;true")},
                  {QStringLiteral("visible"), QStringLiteral("false")},
                  {QStringLiteral("visibleonlayerv"), QStringLiteral("false;true;true")},
                  {QStringLiteral("visibleonlayer"), QStringLiteral("true")}},
                 true);
    QCOMPARE(fixture.node->collapsedList(), (QVector<bool>{false, true, false}));
    QCOMPARE(fixture.node->visibleList(), (QVector<bool>{false, true, true}));
    // Layers 1 and 2 are both visible, so there is no only layer.
    QCOMPARE(fixture.node->onlyLayer(), -1);
}

void tst_DrawableReading::oneLayerFoldListIsInverted_data()
{
    QTest::addColumn<QString>("expanded");
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("true") << QStringLiteral("true") << false;
    QTest::newRow("false") << QStringLiteral("false") << true;
    // The digit 1 counts as true, so the node is expanded. An empty text counts as not expanded
    // and folds layer 0.
    QTest::newRow("digit") << QStringLiteral("1") << false;
    QTest::newRow("empty") << QString() << true;
}

// A file's one-layer "visiblev" folds layer 0 when it says not expanded, and the other
// layers keep their defaults, as a list of several layers does.
void tst_DrawableReading::oneLayerFoldListIsInverted()
{
    QFETCH(QString, expanded);
    QFETCH(bool, collapsed);
    ReadFixture one;
    one.read({{QStringLiteral("visiblev"), expanded}}, true);
    ReadFixture two;
    // The same first entry is read again as part of a two-entry list. Neither list names layer 2,
    // so both nodes must agree on it, and layer 0 must come out the same either way.
    two.read({{QStringLiteral("visiblev"), expanded + QStringLiteral(";true")}}, true);
    QCOMPARE(one.node->isCollapsed(0), collapsed);
    // A single entry must not shorten the list; it still covers the three layers.
    QCOMPARE(one.node->collapsedList().size(), 3);
    QCOMPARE(one.node->isCollapsed(2), two.node->isCollapsed(2));
    QCOMPARE(two.node->isCollapsed(0), collapsed);
}

void tst_DrawableReading::singleValuesWithoutTheSecondOption()
{
    ReadFixture fixture;
    // With perLayer off, the list is passed over even though it is present, and "visible" alone
    // folds layer 0. Reading the list would have given false, true, false instead.
    fixture.read({{QStringLiteral("visiblev"), QStringLiteral("true;false;true")},
                  {QStringLiteral("visible"), QStringLiteral("false")}},
                 false);
    QCOMPARE(fixture.node->collapsedList(), (QVector<bool>{true, false, false}));
}

void tst_DrawableReading::textViewFlagsUnderEitherName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("written by the native writer") << QStringLiteral("showtextv");
    QTest::newRow("older writer's name") << QStringLiteral("showintextviewv");
}

void tst_DrawableReading::textViewFlagsUnderEitherName()
{
    QFETCH(QString, name);
    ReadFixture fixture;
    // The flags are true by default, so the two false entries prove that the attribute was read
    // under the given name.
    fixture.read({{name, QStringLiteral("true;false;false")}}, true);
    QCOMPARE(fixture.node->showInTextViewList(), (QVector<bool>{true, false, false}));
}

void tst_DrawableReading::emptyVisibleListHidesLayerZeroOnly()
{
    ReadFixture fixture;
    // An attribute that is present but empty acts as a list with one entry that is not true. It
    // hides layer 0, and the layers without an entry stay visible.
    fixture.read({{QStringLiteral("visibleonlayerv"), QString()}}, true);
    QCOMPARE(fixture.node->visibleList(), (QVector<bool>{false, true, true}));
}

void tst_DrawableReading::neighbourListsPerLayer()
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid third = QUuid::createUuid();
    ReadFixture fixture;
    // Commas separate the ids within a layer and semicolons separate the layers. The text has the
    // form first,second;;third, where the empty part between the semicolons keeps layer 1 empty
    // and puts third on layer 2.
    fixture.read({{QStringLiteral("neighboursv"),
                   first.toString() + QStringLiteral(",") + second.toString() + QStringLiteral(";;")
                       + third.toString()}},
                 true);
    // Reading merely stores the ids as pending. No nodes with these ids exist here, and none are
    // needed until references are restored.
    QCOMPARE(fixture.node->pendingNeighbourIds(0), (QList<QUuid>{first, second}));
    QVERIFY(fixture.node->pendingNeighbourIds(1).isEmpty());
    QCOMPARE(fixture.node->pendingNeighbourIds(2), QList<QUuid>{third});

    ReadFixture single;
    single.read({{QStringLiteral("neighbours"), first.toString()}}, false);
    QCOMPARE(single.node->pendingNeighbourIds(0), QList<QUuid>{first});
}

void tst_DrawableReading::appearanceAndDates()
{
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setBold(true);
    ReadFixture fixture;
    // The texts cover the accepted spellings: colours as hex or by name, flags as words or digits.
    // The automatic fill colour is on by default, so reading false has a visible effect.
    fixture.read({{QStringLiteral("linecolor"), QStringLiteral("#ff0000")},
                  {QStringLiteral("textcolor"), QStringLiteral("#00ff00")},
                  {QStringLiteral("fillcolor"), QStringLiteral("transparent")},
                  {QStringLiteral("useautomaticfillcolor"), QStringLiteral("false")},
                  {QStringLiteral("useautomatictextcolor"), QStringLiteral("0")},
                  {QStringLiteral("font"), font.toString()},
                  {QStringLiteral("fillstyle"), QStringLiteral("diagcross")},
                  {QStringLiteral("isstyle"), QStringLiteral("true")},
                  {QStringLiteral("islocked"), QStringLiteral("1")},
                  {QStringLiteral("dateadded"), QStringLiteral("2021-03-04T05:06:07")},
                  {QStringLiteral("datemodified"), QStringLiteral("not a date")}},
                 false);
    const DrawableNode *node = fixture.node;
    QCOMPARE(node->lineColor(), QColor(Qt::red));
    QCOMPARE(node->textColor(), QColor(Qt::green));
    QCOMPARE(node->fillColor(), QColor(Qt::transparent));
    QVERIFY(!node->useAutomaticFillColor());
    QVERIFY(!node->useAutomaticTextColor());
    QCOMPARE(node->font().family(), font.family());
    QCOMPARE(node->font().pointSize(), 13);
    // Style names are stored as the node's own numbers. The 13 is not the value of
    // Qt::DiagCrossPattern, which is 14.
    QCOMPARE(node->fillStyle(), 13);
    QVERIFY(node->isStyle());
    QVERIFY(node->isLocked());
    QCOMPARE(node->dateAdded(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    // Text that is no date gives an invalid date, not the current time.
    QVERIFY(!node->dateModified().isValid());
}

// The writer's own form is read by a short path; every form must still give what the
// general ISO parser gives.
void tst_DrawableReading::datesReadAsTheISOParserReadsThem_data()
{
    QTest::addColumn<QString>("text");

    // Rows with the same length and separators as the written form are the hard ones for a short
    // path. "2021-+3-04T05:06:07" also has 19 characters, and a plain number conversion would
    // accept "+3", so each character has to be checked as a digit.
    QTest::newRow("written form") << "2026-12-15T02:10:26";
    QTest::newRow("leap day") << "2024-02-29T23:59:59";
    QTest::newRow("no leap day") << "2023-02-29T10:00:00";
    QTest::newRow("month 13") << "2021-13-04T05:06:07";
    QTest::newRow("day 0") << "2021-03-00T05:06:07";
    QTest::newRow("midnight at the end of a day") << "2021-03-04T24:00:00";
    QTest::newRow("minute 60") << "2021-03-04T05:60:07";
    QTest::newRow("year 0") << "0000-03-04T05:06:07";
    // A zone or a fraction makes the text longer than the written form, and these parts must not
    // be cut off.
    QTest::newRow("utc") << "2021-03-04T05:06:07Z";
    QTest::newRow("offset") << "2021-03-04T05:06:07+02:00";
    QTest::newRow("fraction") << "2021-03-04T05:06:07.250";
    QTest::newRow("space for T") << "2021-03-04 05:06:07";
    QTest::newRow("sign in a field") << "2021-+3-04T05:06:07";
    QTest::newRow("letters in the year") << "20x1-03-04T05:06:07";
    QTest::newRow("date only") << "2021-03-04";
}

void tst_DrawableReading::datesReadAsTheISOParserReadsThem()
{
    QFETCH(QString, text);
    ReadFixture fixture;
    fixture.read({{QStringLiteral("dateadded"), text}}, false);
    // Worked out at run time, so the expectation follows the Qt version in use.
    const QDateTime expected = QDateTime::fromString(text, Qt::ISODate);
    // Validity is compared first, because for an invalid date there is nothing further to compare.
    QCOMPARE(fixture.node->dateAdded().isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(fixture.node->dateAdded(), expected);
        // Two QDateTime values are equal when they mean the same instant, even if one is local and
        // the other UTC, so the time spec needs its own check.
        QCOMPARE(fixture.node->dateAdded().timeSpec(), expected.timeSpec());
    }
}

// Nodes read one after another, with dates the same as the one before or not, in the
// writer's form or another.
void tst_DrawableReading::repeatedDatesEachReadAsWritten()
{
    // The order matters: a repeat, a date one second later, a return to the first, then the same
    // digits with a Z and without it again. A result remembered from the text before must not be
    // used for a text that differs, even by its last character.
    const QStringList texts{QStringLiteral("2021-03-04T05:06:07"), QStringLiteral("2021-03-04T05:06:07"),
                            QStringLiteral("2021-03-04T05:06:08"), QStringLiteral("2021-03-04T05:06:07"),
                            QStringLiteral("2021-03-04T05:06:07Z"), QStringLiteral("2021-03-04T05:06:07")};
    for (const QString &text : texts) {
        // A new node for each text, so that nothing can be carried over in the node itself. Both
        // attributes hold the same text, which also makes a repeat within one element.
        ReadFixture fixture;
        fixture.read({{QStringLiteral("dateadded"), text}, {QStringLiteral("datemodified"), text}}, false);
        const QDateTime expected = QDateTime::fromString(text, Qt::ISODate);
        QCOMPARE(fixture.node->dateAdded(), expected);
        QCOMPARE(fixture.node->dateAdded().timeSpec(), expected.timeSpec());
        QCOMPARE(fixture.node->dateModified(), expected);
    }
}

void tst_DrawableReading::unknownOrEmptyValuesKeepTheCurrentOnes()
{
    ReadFixture fixture;
    // The style starts at 4, so that a fallback to some default would show.
    fixture.node->setFillStyle_p(4);
    // Attribute names are matched by case: "LineColor" is not linecolor, so the line stays black.
    fixture.read({{QStringLiteral("fillstyle"), QString()}, {QStringLiteral("LineColor"), QStringLiteral("#ff0000")}},
                 false);
    QCOMPARE(fixture.node->fillStyle(), 4);
    QCOMPARE(fixture.node->lineColor(), QColor(Qt::black));
    // Read into the same node as before. A style name that is not known keeps the current style,
    // just as the empty text did.
    fixture.read({{QStringLiteral("fillstyle"), QStringLiteral("plaid")}}, false);
    QCOMPARE(fixture.node->fillStyle(), 4);
}

TW_TEST_MAIN(tst_DrawableReading)
#include "tst_drawablereading.moc"
