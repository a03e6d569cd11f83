/*
 * Checks the defaults an idea map style keeps for each kind of idea: colours, fill style, title
 * location, shape, font and type label. The entries sit in a map keyed by kind, and setters work
 * on the entry of one kind or, when called without a kind, on all of them. Setters announce real
 * changes, reading XML replaces entries without a signal, and setIdeaStyles() announces in bulk.
 * Nine kinds have an entry from the start, so nine recurs in the expected counts.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/StyleDefaults.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::IdeaMapStyle;
using Orvan::Document::IdeaStyle;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace E = Orvan::Global::Enums;
using Orvan::UIUtil::FillStyleEnum::FillStyle;

class tst_IdeaKindStyles : public QObject
{
    Q_OBJECT

private slots:
    void builtInEntries_data();
    void builtInEntries();
    void kindWithoutEntryAnswersFallbacks();
    void perKindSetterAnnouncesOnlyChanges();
    void allKindsSetterVisitsKindsInTableOrder();
    void fontAttributeSetters();
    void readingReplacesAnEntryWholesaleAndSilently();
    void entryWithoutKindIsKeptUnderMinusOne();
    void settingEntriesAnnouncesEveryCommonKind();
};

void tst_IdeaKindStyles::builtInEntries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("titleLocation");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("label");
    // The text kind is the exception among the nine: title location 0, a circle and no type label.
    // The others have location 1, a shape of their own and a visible label.
    QTest::newRow("text") << int(Kinds::Text) << 0 << "circle" << false;
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink) << 1 << "hyperlink" << true;
    QTest::newRow("contents") << int(Kinds::TOC) << 1 << "toc" << true;
    QTest::newRow("bibliography") << int(Kinds::Bib) << 1 << "bib" << true;
    QTest::newRow("reference") << int(Kinds::BibRef) << 1 << "bibref" << true;
    QTest::newRow("table") << int(Kinds::Table) << 1 << "table" << true;
    QTest::newRow("list of tables") << int(Kinds::LOT) << 1 << "listoftablerefs" << true;
    QTest::newRow("image") << int(Kinds::Image) << 1 << "image" << true;
    QTest::newRow("list of images") << int(Kinds::LOI) << 1 << "listofimagerefs" << true;
}

void tst_IdeaKindStyles::builtInEntries()
{
    QFETCH(int, kind);
    QFETCH(int, titleLocation);
    QFETCH(QString, shape);
    QFETCH(bool, label);
    IdeaMapStyle style;
    QCOMPARE(style.defaultIdeaFillColor(kind), QColor(Qt::red));
    QCOMPARE(style.defaultIdeaLineColor(kind), QColor(Qt::transparent));
    QCOMPARE(style.defaultIdeaTextColor(kind), QColor(Qt::black));
    QCOMPARE(style.defaultIdeaFillStyle(kind), 0);
    QCOMPARE(style.defaultIdeaTitleAlignment(kind), titleLocation);
    QCOMPARE(style.defaultIdeaShapeName(kind), shape);
    QVERIFY(style.defaultIdeaShapeUuid(kind).isNull());
    QCOMPARE(style.showIdeaTypeLabel(kind), label);
    // The entry repeats its key, so it still knows its kind when taken out of the map.
    QCOMPARE(style.ideaStyles().value(kind).nodeType, kind);
}

void tst_IdeaKindStyles::kindWithoutEntryAnswersFallbacks()
{
    IdeaMapStyle style;
    // 512 has no entry. The getters then answer with fixed values, some unlike the built-in ones:
    // white for fill and line instead of red and transparent.
    QCOMPARE(style.defaultIdeaFillColor(512), QColor(Qt::white));
    QCOMPARE(style.defaultIdeaLineColor(512), QColor(Qt::white));
    QCOMPARE(style.defaultIdeaTextColor(512), QColor(Qt::black));
    QCOMPARE(style.defaultIdeaShapeName(512), QStringLiteral("circle"));
    QVERIFY(!style.showIdeaTypeLabel(512));

    SignalRecorder recorder(&style);
    // A setter for a kind without an entry creates none and emits nothing, so the map stays at
    // nine and 512 does not turn up in showIdeaTypeLabels().
    style.setDefaultIdeaFillColor(Kinds::IdeaNodeType(512), QColor(Qt::green));
    style.setShowIdeaTypeLabel(Kinds::IdeaNodeType(512), true);
    QVERIFY(recorder.names.isEmpty());
    QCOMPARE(style.ideaStyles().size(), 9);
    QCOMPARE(style.showIdeaTypeLabels(),
             (QList<int>{Kinds::Hyperlink, Kinds::TOC, Kinds::Bib, Kinds::BibRef, Kinds::Table, Kinds::LOT,
                         Kinds::Image, Kinds::LOI}));
}

void tst_IdeaKindStyles::perKindSetterAnnouncesOnlyChanges()
{
    IdeaMapStyle style;
    QSignalSpy fills(&style, &IdeaMapStyle::defaultIdeaFillColorChanged);
    style.setDefaultIdeaFillColor(Kinds::Image, QColor(Qt::red));
    QCOMPARE(fills.count(), 0);
    style.setDefaultIdeaFillColor(Kinds::Image, QColor(Qt::yellow));
    QCOMPARE(fills.count(), 1);
    // The signal carries the kind first and the new value second; Kinds::Image has the value 128.
    QCOMPARE(fills.at(0).at(0).toInt(), 128);
    QCOMPARE(fills.at(0).at(1).value<QColor>(), QColor(Qt::yellow));
    QCOMPARE(style.defaultIdeaFillColor(Kinds::Text), QColor(Qt::red));

    QSignalSpy titles(&style, &IdeaMapStyle::defaultIdeaTitleAlignmentChanged);
    style.setDefaultIdeaTitleAlignment(Kinds::Text, E::TitleLocationLeft);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(1).toInt(), int(E::TitleLocationLeft));
}

void tst_IdeaKindStyles::allKindsSetterVisitsKindsInTableOrder()
{
    IdeaMapStyle style;
    // The table kind already has the new colour when the call for all kinds comes, so it is passed
    // over: nine kinds less one leave eight signals, in the order of allTypes().
    style.setDefaultIdeaFillColor(Kinds::Table, QColor(Qt::blue));
    QSignalSpy fills(&style, &IdeaMapStyle::defaultIdeaFillColorChanged);
    style.setDefaultIdeaFillColor(QColor(Qt::blue));
    QList<int> kinds;
    for (const QList<QVariant> &arguments : qAsConst(fills))
        kinds << arguments.at(0).toInt();
    QList<int> expected = Kinds::allTypes();
    expected.removeAll(Kinds::Table);
    QCOMPARE(kinds, expected);

    QSignalSpy styles(&style, &IdeaMapStyle::defaultIdeaFillStyleChanged);
    style.setDefaultIdeaFillStyle(FillStyle::NoFill);
    // The fill style was 0 for all nine kinds and NoFill is another value, so none is passed over.
    QCOMPARE(styles.count(), 9);
    QCOMPARE(style.defaultIdeaFillStyle(Kinds::LOI), int(FillStyle::NoFill));
}

void tst_IdeaKindStyles::fontAttributeSetters()
{
    IdeaMapStyle style;
    QFont twelve(QStringLiteral("DejaVu Sans"), 12);
    // Gives the kinds one common font before the spy exists, so the counts below start at zero and
    // the sizes at 12.
    style.setDefaultIdeaFont(twelve);
    QSignalSpy fonts(&style, &IdeaMapStyle::defaultIdeaFontChanged);

    style.setDefaultIdeaFontBold(true);
    QCOMPARE(fonts.count(), 9);
    QCOMPARE(style.defaultIdeaFont(Kinds::Image).weight(), 75);
    style.setDefaultIdeaFontBold(true);
    QCOMPARE(fonts.count(), 9);

    // Sizes are cut to whole points: 12 times 1.05 is 12.6 and becomes 12, which is no change and
    // emits nothing. Rounding would give 13. The factor 1.5 then gives 18.
    style.adjustDefaultIdeaFontSize(Kinds::Text, 1.05);
    QCOMPARE(fonts.count(), 9);
    QCOMPARE(style.defaultIdeaFont(Kinds::Text).pointSize(), 12);
    style.adjustDefaultIdeaFontSize(Kinds::Text, 1.5);
    QCOMPARE(style.defaultIdeaFont(Kinds::Text).pointSize(), 18);
    QCOMPARE(style.defaultIdeaFont(Kinds::Hyperlink).pointSize(), 12);

    style.setDefaultIdeaFontItalic(Kinds::Bib, true);
    style.setDefaultIdeaFontUnderline(Kinds::Bib, true);
    style.setDefaultIdeaFontFamily(Kinds::Bib, QStringLiteral("Liberation Serif"));
    style.setDefaultIdeaFontSize(Kinds::Bib, 30);
    const QFont bib = style.defaultIdeaFont(Kinds::Bib);
    // Bold was set for all kinds earlier and has to survive the four setters, since each of them
    // changes its own attribute of the font and keeps the rest.
    QVERIFY(bib.italic() && bib.underline() && bib.bold());
    QCOMPARE(bib.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(bib.pointSize(), 30);
}

void tst_IdeaKindStyles::readingReplacesAnEntryWholesaleAndSilently()
{
    IdeaMapStyle style;
    // The style's own element with the table entry cut down to two attributes.
    QDomDocument document = StyleTestXml::parse(style.toXmlString());
    QDomElement root = document.documentElement();
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.attribute(QStringLiteral("nodetype")) == QLatin1String("table")) {
            QDomElement table = document.createElement(QStringLiteral("IdeaStyle"));
            table.setAttribute(QStringLiteral("nodetype"), QStringLiteral("table"));
            table.setAttribute(QStringLiteral("shapename"), QStringLiteral("grid"));
            root.replaceChild(table, child);
            // The loop has to end here: child is now out of the tree and has no next sibling to go
            // on with.
            break;
        }
    }
    SignalRecorder recorder(&style);
    style.readXML(document);
    QVERIFY(recorder.names.isEmpty());

    const IdeaStyle table = style.ideaStyles().value(Kinds::Table);
    // The entry is built afresh from the element, not merged with the old one. The fill was red
    // and turns black because its attribute is missing; likewise the title location goes from 1 to
    // -1 and the label from shown to hidden.
    QCOMPARE(table.fillColor, QColor(Qt::black));
    QCOMPARE(table.lineColor, QColor(Qt::black));
    QCOMPARE(table.textColor, QColor(Qt::black));
    // A missing fill style is no key and so means not filled.
    QCOMPARE(table.fillStyle, int(FillStyle::NoFill));
    QCOMPARE(table.titleLocation, -1);
    QCOMPARE(table.font, QFont());
    QCOMPARE(table.shapeName, QStringLiteral("grid"));
    QVERIFY(table.shapeUuid.isNull());
    QVERIFY(!table.showTypeLabel);
    QCOMPARE(style.ideaStyles().size(), 9);
}

void tst_IdeaKindStyles::entryWithoutKindIsKeptUnderMinusOne()
{
    IdeaMapStyle style;
    style.readXML(
        StyleTestXml::parse(QStringLiteral("<IdeaMapStyle><IdeaStyle fillcolor=\"#00ff00\"/></IdeaMapStyle>")));
    // Reading replaces the kinds it finds and leaves the others, so the nine built-in entries stay
    // and the one without a kind is the tenth.
    QCOMPARE(style.ideaStyles().size(), 10);
    QCOMPARE(style.defaultIdeaFillColor(-1), QColor(Qt::green));

    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    // The map is sorted by key, so -1 comes before the real kinds and its entry is written first.
    const QDomElement first = root.firstChildElement(QStringLiteral("IdeaStyle"));
    // attribute() gives an empty text for a missing attribute as well, so its presence is checked
    // separately.
    QVERIFY(first.hasAttribute(QStringLiteral("nodetype")));
    QCOMPARE(first.attribute(QStringLiteral("nodetype")), QString());
    QCOMPARE(first.attribute(QStringLiteral("fillcolor")), QStringLiteral("#00ff00"));
}

void tst_IdeaKindStyles::settingEntriesAnnouncesEveryCommonKind()
{
    IdeaMapStyle style;
    QMap<int, IdeaStyle> entries = style.ideaStyles();
    entries[Kinds::Text].lineColor = QColor(Qt::magenta);
    IdeaStyle stranger;
    // The style has no entry for 1024, so this one is dropped: the size checked at the end is
    // still nine.
    stranger.nodeType = 1024;
    entries.insert(1024, stranger);

    SignalRecorder recorder(&style);
    style.setIdeaStyles(entries);
    // Eight signals for each of the nine kinds make 72, whether or not a value changed: in the
    // common kinds just one line colour differs, and that is not announced.
    QCOMPARE(recorder.names.size(), 9 * 8);
    QCOMPARE(recorder.count(QStringLiteral("defaultIdeaLineColorChanged")), 0);
    QCOMPARE(recorder.names.first(), QStringLiteral("showIdeaTypeLabelsChanged"));
    QCOMPARE(style.defaultIdeaLineColor(Kinds::Text), QColor(Qt::magenta));
    QCOMPARE(style.ideaStyles().size(), 9);
}

TW_TEST_MAIN(tst_IdeaKindStyles)
#include "tst_ideakindstyles.moc"
