/*
 * Covers TOCStyle's two lists of flags per idea kind, its plain numbers and switches, and how all
 * of them are written, read and copied. A flag list is stored as name:flag pairs separated by
 * semicolons, and reading one merges it into the current list instead of replacing it. Most
 * numbers and switches behave otherwise, since leaving out their attribute resets them, so tests
 * that expect silence have to spell out the defaults.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/TOCStyle.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::TOCStyle;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

class tst_TocStyle : public QObject
{
    Q_OBJECT

private slots:
    void newStyleWritesItsDefaults_data();
    void newStyleWritesItsDefaults();
    void readingAFlagListChangesOnlyNamedKinds();
    void singlePairWithoutSeparatorNamesNoKind();
    void singlePairIsWrittenSoItReadsBack();
    void missingNumbers_data();
    void missingNumbers();
    void newKindEntryStartsOff();
    void copyTakesListsAndNumbers();
};

void tst_TocStyle::newStyleWritesItsDefaults_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    // Both flag lists start out equal, with nine kinds written in this fixed order.
    const QString flags =
        QStringLiteral("bib:true;bibref:false;hyperlink:false;image:false;loi:true;lot:true;table:false;text:true;toc:true");
    QTest::newRow("listed kinds") << "includeideatype" << flags;
    QTest::newRow("numbered kinds") << "ideatypeuseslabel" << flags;
    QTest::newRow("levels") << "maxtoclevel" << "3";
    // This switch is written as 0 or 1, unlike its neighbours, which are written as true or false.
    QTest::newRow("indent as a number") << "indenttoclevel" << "0";
    QTest::newRow("trailing dot") << "droptrailingdot" << "true";
    QTest::newRow("full number") << "usefulllabelnumber" << "true";
    QTest::newRow("label column") << "labelnumbercolumnwidth" << "10";
    QTest::newRow("title column") << "titlecolumnwidth" << "80";
    QTest::newRow("page column") << "pagecolumnwidth" << "10";
    QTest::newRow("word counts") << "showwordcountmaxlevel" << "1";
}

void tst_TocStyle::newStyleWritesItsDefaults()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    TOCStyle style;
    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("2.0.0"));
    QCOMPARE(root.attribute(attribute), text);
}

void tst_TocStyle::readingAFlagListChangesOnlyNamedKinds()
{
    TOCStyle style;
    const TOCStyle::TypeFlagList before = style.includeIdeaTypeInTOCList();
    QSignalSpy changes(&style, &TOCStyle::includeIdeaTypeInTOCChanged);
    // Text is on and image off by default, so the first two pairs are changes and give the two
    // signals. The name "sketch" matches no kind and must add no entry, which leaves the list at
    // nine.
    style.readXML(StyleTestXml::parse(QStringLiteral(
        "<TOCStyle includeideatype=\"text:false;image:true;sketch:true\" maxtoclevel=\"3\"/>")));
    QVERIFY(!style.includeIdeaTypeInTOC(Kinds::Text));
    QVERIFY(style.includeIdeaTypeInTOC(Kinds::Image));
    QCOMPARE(changes.count(), 2);
    const TOCStyle::TypeFlagList after = style.includeIdeaTypeInTOCList();
    QCOMPARE(after.size(), 9);
    // Entries are compared by index, which also requires that reading keeps their order.
    for (int i = 0; i < after.size(); ++i) {
        if (after.at(i).first != Kinds::Text && after.at(i).first != Kinds::Image)
            QCOMPARE(after.at(i), before.at(i));
    }
}

void tst_TocStyle::singlePairWithoutSeparatorNamesNoKind()
{
    // A text without any semicolon is not taken as a list, so a lone pair gives an empty result
    // and the style below keeps text switched on.
    QVERIFY(TOCStyle::typeFlagListFromString(QStringLiteral("text:false")).isEmpty());
    TOCStyle style;
    SignalRecorder recorder(&style);
    // The other attributes repeat the defaults because a missing one would be reset and would
    // signal. The indent can be left out since missing means off, its default, and the word count
    // level since missing leaves it alone.
    style.readXML(StyleTestXml::parse(QStringLiteral("<TOCStyle includeideatype=\"text:false\" maxtoclevel=\"3\" "
                                                     "droptrailingdot=\"true\" usefulllabelnumber=\"true\" "
                                                     "labelnumbercolumnwidth=\"10\" titlecolumnwidth=\"80\" "
                                                     "pagecolumnwidth=\"10\"/>")));
    QVERIFY(recorder.names.isEmpty());
    QVERIFY(style.includeIdeaTypeInTOC(Kinds::Text));
}

void tst_TocStyle::singlePairIsWrittenSoItReadsBack()
{
    const TOCStyle::TypeFlagList one{{Kinds::LOI, false}};
    // As the parser refuses a lone pair without a semicolon, the writer has to add one even for a
    // single entry.
    QCOMPARE(TOCStyle::typeFlagListFromString(TOCStyle::typeFlagListToString(one)), one);
}

void tst_TocStyle::missingNumbers_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<int>("wordCountLevel");
    // Without attributes the table's level falls to 0, but the word count level keeps the 4 that
    // the test sets beforehand.
    QTest::newRow("neither") << "" << 0 << 4;
    QTest::newRow("both") << "maxtoclevel=\"5\" showwordcountmaxlevel=\"2\"" << 5 << 2;
}

void tst_TocStyle::missingNumbers()
{
    QFETCH(QString, attributes);
    QFETCH(int, maxLevel);
    QFETCH(int, wordCountLevel);
    TOCStyle style;
    // Differs from the default of 1, so a value that was kept can be told from one that was reset.
    style.setShowWordCountMaxLevel(4);
    style.readXML(StyleTestXml::parse(QStringLiteral("<TOCStyle %1/>").arg(attributes)));
    QCOMPARE(style.maxTOCLevel(), maxLevel);
    QCOMPARE(style.showWordCountMaxLevel(), wordCountLevel);
    QVERIFY(!style.indentTOCLevel());
}

void tst_TocStyle::newKindEntryStartsOff()
{
    TOCStyle style;
    QSignalSpy changes(&style, &TOCStyle::ideaTypeUsesLabelChanged);
    // A number outside the nine kinds of a new style. Asking for it gives false, and the first
    // setter call adds a tenth entry even though the flag is the same, without a signal. Only
    // turning it on signals.
    const auto stranger = Kinds::IdeaNodeType(512);
    QVERIFY(!style.ideaTypeUsesLabel(stranger));
    style.setIdeaTypeUsesLabel(stranger, false);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(style.ideaTypeUsesLabelList().size(), 10);
    style.setIdeaTypeUsesLabel(stranger, true);
    QCOMPARE(changes.count(), 1);
}

void tst_TocStyle::copyTakesListsAndNumbers()
{
    TOCStyle source;
    source.setIncludeIdeaTypeInTOC(Kinds::Hyperlink, true);
    source.setIndentTOCLevel(true);
    source.setTitleColumnWidthInTOC(70);
    TOCStyle copy;
    SignalRecorder recorder(&copy);
    copy.copyFrom(&source);
    QVERIFY(copy.includeIdeaTypeInTOC(Kinds::Hyperlink));
    QVERIFY(copy.indentTOCLevel());
    // Just the three values that differ from a new style may signal, in this order. The recorder
    // compares names as text, so the spelling must match the signal's declaration exactly.
    QCOMPARE(recorder.names, (QStringList{"includeIdeaTypeInTOCChanged", "indentTOCLevelChanged",
                                          "titleColumWidthInTOCChanged"}));
    const QDomElement root = StyleTestXml::parse(copy.toXmlString()).documentElement();
    QCOMPARE(root.attribute(QStringLiteral("indenttoclevel")), QStringLiteral("1"));
}

TW_TEST_MAIN(tst_TocStyle)
#include "tst_tocstyle.moc"
