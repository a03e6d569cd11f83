/*
 * Runs the last two migration steps, Convert117to118 and Convert118to119, directly on hand-written
 * documents. The first moves variables from the document node up to the root node, regroups
 * numbered ones into lists and turns enum numbers into keys. The second turns the root's variables
 * into style elements under DocumentSettings, and the grid variables into canvas attributes.
 * Results of the second step are mostly read back through the style classes' readXML(), so the
 * tests check what the program will see and not only the XML. Many expectations compare with a
 * freshly built style, which stands for the defaults.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/PresentationStyle.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "document/styles/WebExportStyle.h"
#include "persistence/native/migration/MigrationSteps.h"
#include "richtext/TextForms.h"
#include "tests/persistence/MigrationFixtures.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using Orvan::Util::VersionId;
namespace MigrationKind = Orvan::Document::IdeaNodeTypes;

class tst_MigrationSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // 1.17 to 1.18
    void documentDefaultsMoveToTheRoot();
    void ideaFillStyleBecomesAKey_data();
    void ideaFillStyleBecomesAKey();
    void everyDocumentNodeGivesATitleAlignment();
    void withoutARootTheVariablesStay();
    void nodeNumbersBecomeKeys();

    // 1.18 to 1.19
    void settingsBecomeStyleElements();
    void variablesReachTheirStyles();
    void singleValuesApplyToEveryKind();
    void keysThatNameNothingAreSkipped();
    void theEarlierOfTwoVariablesWins();
    void wholeStylesComeFirstInReverseOrder();
    void gridMovesToTheCanvas_data();
    void gridMovesToTheCanvas();
    void printSettingsOnlyWhenChanged_data();
    void printSettingsOnlyWhenChanged();
    void uploadPasswordIsNotCarried();

private:
    // A 1.18 document whose root node holds the given Variable elements.
    static QDomDocument rootWithVariables(const QString &variables);
    static QDomElement settingsOf(const QDomDocument &document);

    // The sandbox is declared first so that it is destroyed last; the services are created after
    // it and released before it.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_MigrationSettings::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_MigrationSettings::cleanup()
{
    m_services.reset();
    m_sandbox.reset();
}

// The variables go in front of the document node, as direct children of the root node, which is
// where the 1.18 step looks for them. Passing an empty string gives a document without settings.
QDomDocument tst_MigrationSettings::rootWithVariables(const QString &variables)
{
    return MigrationFixtures::parse(QStringLiteral("<Orvan version=\"1.18\"><Node title=\"root\">%1"
                                                   "<Node title=\"document\"><Canvas title=\"canvas\"/></Node>"
                                                   "</Node></Orvan>")
                                        .arg(variables));
}

// Finds the element directly under the document element, beside the root node and not inside it.
// The result is a null element if no settings were written.
QDomElement tst_MigrationSettings::settingsOf(const QDomDocument &document)
{
    return document.documentElement().firstChildElement(QStringLiteral("DocumentSettings"));
}

void tst_MigrationSettings::documentDefaultsMoveToTheRoot()
{
    // The input mixes the cases the step treats differently: numbered palette and heading colours
    // that get regrouped, names that are changed, one that stays the same, and a palette number
    // beyond the 16 slots.
    QDomDocument document = MigrationFixtures::parse(QStringLiteral(
        "<Orvan version=\"1.17\"><Node title=\"root\"><Node title=\"document\">"
        "<Variable name=\"defaultfillcolorpalette1\" type=\"String\" value=\"#ff0000\"/>"
        "<Variable name=\"defaultfillcolorpalette3\" type=\"String\" value=\"#0000ff\"/>"
        "<Variable name=\"defaultfillcolorpalette17\" type=\"String\" value=\"#00ff00\"/>"
        "<Variable name=\"defaultfillcolor\" type=\"String\" value=\"#00ff00\"/>"
        "<Variable name=\"textviewheadingstyle\" type=\"String\" value=\"numbered\"/>"
        "<Variable name=\"textviewheadingcolor2\" type=\"String\" value=\"#112233\"/>"
        "<Variable name=\"defaultlinkfont\" type=\"String\" value=\"Sans,9\"/>"
        "<Variable name=\"arrowsize\" type=\"Int\" value=\"20\"/>"
        "<Canvas/></Node></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert117to118(document), VersionId(1, 18));

    const QDomElement root = MigrationFixtures::element(document, QStringLiteral("Node"));
    // The index counts elements of the tag through the whole document from 0, nested ones
    // included. The root node is 0 and the document node inside it is 1.
    const QDomElement documentNode = MigrationFixtures::element(document, QStringLiteral("Node"), 1);
    // No variable stays behind, whether it was moved, regrouped or dropped. The variable
    // textviewheadingstyle is dropped: it is gone here and missing from the names below.
    QCOMPARE(MigrationFixtures::childTags(documentNode), QStringList{QStringLiteral("Canvas")});

    QStringList names;
    QStringList values;
    for (QDomElement v = root.firstChildElement(QStringLiteral("Variable")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Variable"))) {
        names.append(v.attribute(QStringLiteral("name")));
        values.append(v.attribute(QStringLiteral("value")));
        // Both the moved and the newly written variables need a type attribute.
        QVERIFY(v.hasAttribute(QStringLiteral("type")));
    }
    // Moved from the last to the first, then the regrouped values.
    QCOMPARE(names, (QStringList{QStringLiteral("defaultlinkarrowsize"), QStringLiteral("defaultlinkfont"),
                                 QStringLiteral("defaultlinkfillcolor"), QStringLiteral("defaultfillcolorpalette"),
                                 QStringLiteral("textviewheadingcolor"), QStringLiteral("defaultideafillcolor"),
                                 QStringLiteral("defaultideatitlealignment")}));
    // The old defaultfillcolor ends up twice: renamed here for links, and again at index 5 as the
    // default for ideas.
    QCOMPARE(values.at(2), QStringLiteral("#00ff00"));

    const QStringList palette = values.at(3).split(QLatin1Char(';'));
    // The list has a fixed 16 places, and palette number n goes to index n - 1. Numbers 1 and 3
    // fill indexes 0 and 2, and the other 14 are black. Number 17 has no place and is discarded.
    QCOMPARE(palette.size(), 16);
    QCOMPARE(palette.at(0), QStringLiteral("#ff0000"));
    QCOMPARE(palette.at(1), QStringLiteral("#000000"));
    QCOMPARE(palette.at(2), QStringLiteral("#0000ff"));
    QCOMPARE(palette.count(QStringLiteral("#000000")), 14);

    const QStringList headings = values.at(4).split(QLatin1Char(';'));
    // Heading colours follow the same scheme with 9 places, so textviewheadingcolor2 is found at
    // index 1.
    QCOMPARE(headings.size(), 9);
    QCOMPARE(headings.at(1), QStringLiteral("#112233"));
    QCOMPARE(values.at(5), QStringLiteral("#00ff00"));
    // The source has no title alignment at all. The step adds this one for the document node.
    QCOMPARE(values.at(6), QStringLiteral("ontop"));
    QCOMPARE(root.lastChildElement().attribute(QStringLiteral("type")), QStringLiteral("String"));
}

void tst_MigrationSettings::ideaFillStyleBecomesAKey_data()
{
    QTest::addColumn<QString>("oldValue");
    QTest::addColumn<QString>("key");
    QTest::newRow("1") << "1" << "solid";
    // 3 gives dense2 because solid takes 1 and dense1 takes 2. The two rows after it lie on either
    // side of the valid range.
    QTest::newRow("3") << "3" << "dense2";
    QTest::newRow("0") << "0" << "nofill";
    QTest::newRow("15") << "15" << "nofill";
}

void tst_MigrationSettings::ideaFillStyleBecomesAKey()
{
    QFETCH(QString, oldValue);
    QFETCH(QString, key);
    QDomDocument document = MigrationFixtures::parse(
        QStringLiteral("<Orvan version=\"1.17\"><Node title=\"root\"><Node title=\"document\">"
                       "<Variable name=\"defaultfillstyle\" value=\"%1\"/></Node></Node></Orvan>")
            .arg(oldValue));
    Orvan::Persistence::Convert117to118(document);
    const QDomElement root = MigrationFixtures::element(document, QStringLiteral("Node"));
    // One is the converted fill style, the other the title alignment that the step adds. The moved
    // variable comes first, so firstChildElement() below finds the fill style.
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 2);
    const QDomElement style = root.firstChildElement(QStringLiteral("Variable"));
    QCOMPARE(style.attribute(QStringLiteral("name")), QStringLiteral("defaultideafillstyle"));
    QCOMPARE(style.attribute(QStringLiteral("value")), key);
}

void tst_MigrationSettings::everyDocumentNodeGivesATitleAlignment()
{
    // The first root has one document node and the second has two, so the numbers of added
    // variables differ: one and two.
    QDomDocument document = MigrationFixtures::parse(QStringLiteral(
        "<Orvan version=\"1.17\"><Node title=\"root\"><Node title=\"document\"/></Node>"
        "<Node title=\"root\"><Node title=\"document\"/><Node title=\"document\"/></Node></Orvan>"));
    Orvan::Persistence::Convert117to118(document);
    const QDomElement firstRoot = MigrationFixtures::element(document, QStringLiteral("Node"));
    // In document order the nodes are root, document, root, document, document, so the second root
    // has index 2. The title check that follows confirms the right node was picked.
    const QDomElement secondRoot = MigrationFixtures::element(document, QStringLiteral("Node"), 2);
    QCOMPARE(secondRoot.attribute(QStringLiteral("title")), QStringLiteral("root"));
    QCOMPARE(MigrationFixtures::childTags(firstRoot), (QStringList{QStringLiteral("Node"), QStringLiteral("Variable")}));
    // The alignments are appended behind the existing nodes, one for each document node, without
    // merging equal ones.
    QCOMPARE(MigrationFixtures::childTags(secondRoot),
             (QStringList{QStringLiteral("Node"), QStringLiteral("Node"), QStringLiteral("Variable"),
                          QStringLiteral("Variable")}));
}

void tst_MigrationSettings::withoutARootTheVariablesStay()
{
    QDomDocument document = MigrationFixtures::parse(QStringLiteral(
        "<Orvan version=\"1.17\"><Node title=\"document\"><Variable name=\"defaultlinkfont\" value=\"Sans,9\"/>"
        "<Variable name=\"defaultfillcolorpalette1\" value=\"#ff0000\"/></Node></Orvan>"));
    // Has to be set up before the step runs. Qt Test also fails the function if an announced
    // message does not arrive, so these lines check that both warnings are given.
    QTest::ignoreMessage(QtWarningMsg, "Convert117to118() failed to insert node defaultfillcolorpalette");
    QTest::ignoreMessage(QtWarningMsg, "Convert117to118() failed to insert node defaultideatitlealignment");
    // Ends, leaving what it cannot move where it was; what it regrouped is removed.
    QCOMPARE(Orvan::Persistence::Convert117to118(document), VersionId(1, 18));
    const QDomElement documentNode = MigrationFixtures::element(document, QStringLiteral("Node"));
    QCOMPARE(MigrationFixtures::childTags(documentNode), QStringList{QStringLiteral("Variable")});
    QCOMPARE(documentNode.firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("defaultlinkfont"));
}

void tst_MigrationSettings::nodeNumbersBecomeKeys()
{
    // Covers three cases for the attributes: a valid number, a number out of range, and no
    // attribute at all, as in the bare Text element.
    QDomDocument document = MigrationFixtures::parse(QStringLiteral(
        "<Orvan version=\"1.17\"><Node>"
        "<Text fillstyle=\"2\" titlelocation=\"3\" subtreestyle=\"1\" orientation=\"-1\"/><Text/>"
        "<TOC fillstyle=\"14\"/><Hyperlink titlelocation=\"9\"/>"
        "<Link direction=\"3\" arrowstyle=\"2\" linestyle=\"1\"/><Link linestyle=\"3\"/>"
        "<Canvas alignment=\"2\"/><Canvas alignment=\"7\"/><Canvas alignment=\"0\"/></Node></Orvan>"));
    Orvan::Persistence::Convert117to118(document);

    // The marker "absent" separates a missing attribute from an empty one, so a step that forgot
    // to write an attribute shows up in the comparison.
    auto attributes = [&](const QString &tag, int index, const QStringList &names) {
        QStringList values;
        const QDomElement element = MigrationFixtures::element(document, tag, index);
        for (const QString &name : names)
            values.append(element.attribute(name, QStringLiteral("absent")));
        return values;
    };
    const QStringList nodeAttributes = {QStringLiteral("fillstyle"), QStringLiteral("titlelocation"),
                                        QStringLiteral("subtreestyle"), QStringLiteral("orientation")};
    QCOMPARE(attributes(QStringLiteral("Text"), 0, nodeAttributes),
             (QStringList{QStringLiteral("dense1"), QStringLiteral("left"), QStringLiteral("simplelistalternating"),
                          QStringLiteral("counterclockwise")}));
    // The bare element gets all four attributes. A missing number is written out as its fallback
    // key and not left for the reader to fill in.
    QCOMPARE(attributes(QStringLiteral("Text"), 1, nodeAttributes),
             (QStringList{QStringLiteral("nofill"), QStringLiteral("ontop"), QStringLiteral("star"),
                          QStringLiteral("clockwise")}));
    QCOMPARE(attributes(QStringLiteral("TOC"), 0, {QStringLiteral("fillstyle")}), QStringList{QStringLiteral("diagcross")});
    // 9 is beyond the known title locations and becomes "ontop", the same key that a missing
    // attribute gets.
    QCOMPARE(attributes(QStringLiteral("Hyperlink"), 0, {QStringLiteral("titlelocation")}),
             QStringList{QStringLiteral("ontop")});

    const QStringList linkAttributes = {QStringLiteral("direction"), QStringLiteral("arrowstyle"),
                                        QStringLiteral("linestyle")};
    QCOMPARE(attributes(QStringLiteral("Link"), 0, linkAttributes),
             (QStringList{QStringLiteral("bothways"), QStringLiteral("filled"), QStringLiteral("spline")}));
    // This link has only a line style. Direction and arrow are added with the keys for none, and
    // line style 3 becomes "polygon".
    QCOMPARE(attributes(QStringLiteral("Link"), 1, linkAttributes),
             (QStringList{QStringLiteral("nodirection"), QStringLiteral("noarrowstyle"), QStringLiteral("polygon")}));

    const QStringList alignment = {QStringLiteral("alignment")};
    QCOMPARE(attributes(QStringLiteral("Canvas"), 0, alignment), QStringList{QStringLiteral("stretched")});
    // 7 is out of range and falls back to "stretched", which 2 above reaches as its own key. 0
    // below is a valid number and must not be taken for a missing one.
    QCOMPARE(attributes(QStringLiteral("Canvas"), 1, alignment), QStringList{QStringLiteral("stretched")});
    QCOMPARE(attributes(QStringLiteral("Canvas"), 2, alignment), QStringList{QStringLiteral("notaligned")});
}

void tst_MigrationSettings::settingsBecomeStyleElements()
{
    // Without a single variable the step still has to write the full set of styles.
    QDomDocument document = rootWithVariables(QString());
    QCOMPARE(Orvan::Persistence::Convert118to119(document), VersionId(1, 19));
    QCOMPARE(document.documentElement().lastChildElement().tagName(), QStringLiteral("DocumentSettings"));
    // This order is fixed, and the print settings are left out because nothing differs from their
    // defaults. Bibliography and image styles are absent too, since no variable supplied them.
    QCOMPARE(MigrationFixtures::childTags(settingsOf(document)),
             (QStringList{QStringLiteral("IdeaMapStyle"), QStringLiteral("TextViewStyle"), QStringLiteral("TOCStyle"),
                          QStringLiteral("WebExportStyle"), QStringLiteral("PresentationStyle")}));
    // Each holds its defaults.
    Orvan::Document::IdeaMapStyle map;
    // readXML() receives the surrounding DocumentSettings element and picks its own child from it.
    // The later tests pass the same element to each style class.
    map.readXML(settingsOf(document));
    QCOMPARE(map.labelsSize(), Orvan::Document::IdeaMapStyle().labelsSize());
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("IdeaStyle")),
             Orvan::Document::IdeaMapStyle().ideaStyles().size());
}

void tst_MigrationSettings::variablesReachTheirStyles()
{
    // The rows use the different value forms the step has to read: plain numbers, keys, colour
    // lists, per-kind lists, and booleans written as a word, in capitals or as 1.
    QDomDocument document = rootWithVariables(QStringLiteral(
        "<Variable name=\"labelssize\" value=\"44\"/>"
        "<Variable name=\"showlocks\" value=\"false\"/>"
        "<Variable name=\"agecolors\" value=\"#010203;#040506\"/>"
        "<Variable name=\"defaultlinkarrowstylestr\" value=\"filled\"/>"
        "<Variable name=\"defaultlinklinestyle\" value=\"spline\"/>"
        "<Variable name=\"autoideafillcoloralgorithm\" value=\"none\"/>"
        "<Variable name=\"showideatypelabels\" value=\"table:true;text:false;\"/>"
        "<Variable name=\"textviewheadingcolor\" value=\"#111111;#222222\"/>"
        "<Variable name=\"textviewlineheight\" value=\"150\"/>"
        "<Variable name=\"leveltypes\" value=\"a;b;c\"/>"
        "<Variable name=\"headeraddhorizontalline\" value=\"1\"/>"
        "<Variable name=\"paragraphstructurestyle\" value=\"textcolor\"/>"
        "<Variable name=\"includeideatypeintoc\" value=\"text:false;image:true;\"/>"
        "<Variable name=\"maxtoclevel\" value=\"4\"/>"
        "<Variable name=\"presentationideawait\" value=\"7\"/>"
        "<Variable name=\"presentationloop\" value=\"TRUE\"/>"
        "<Variable name=\"uploadhost\" value=\"example.org\"/>"
        "<Variable name=\"imagequality\" value=\"65\"/>"
        "<Variable name=\"threedenabled\" value=\"true\"/>"
        "<Variable name=\"laterscheme\" value=\"kept\"/>"));
    Orvan::Persistence::Convert118to119(document);

    // Only the variable no row names stays under the root node.
    const QDomElement root = MigrationFixtures::element(document, QStringLiteral("Node"));
    // Variables that the step knows are removed once handled. An unknown one stays in place with
    // its value, so a setting the step cannot place is not lost.
    QCOMPARE(MigrationFixtures::childTags(root), (QStringList{QStringLiteral("Variable"), QStringLiteral("Node")}));
    QCOMPARE(root.firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("laterscheme"));

    const QDomElement settings = settingsOf(document);
    Orvan::Document::IdeaMapStyle map;
    map.readXML(settings);
    QCOMPARE(map.labelsSize(), 44);
    QCOMPARE(map.showLocks(), false);
    // The two colours in the text, separated by a semicolon, become the two halves of one pair, in
    // the same order.
    QCOMPARE(map.ageColors(), qMakePair(QColor(1, 2, 3), QColor(4, 5, 6)));
    // The cast is needed because QCOMPARE wants the same type on both sides, and the style returns
    // a plain int.
    QCOMPARE(map.defaultLinkArrowStyle(), int(Orvan::Global::Enums::ArrowStyleFilled));
    QCOMPARE(map.defaultLinkLineStyle(), int(Orvan::Global::Enums::LineStyleSpline));
    // The variable is named after the fill colour but ends up in the text colour algorithm of the
    // map style.
    QCOMPARE(map.autoFillTextColorAlgorithm(), int(Orvan::Global::Enums::AutoFillTextColorNone));
    QCOMPARE(map.showIdeaTypeLabel(MigrationKind::Table), true);
    QCOMPARE(map.showIdeaTypeLabel(MigrationKind::Text), false);

    Orvan::Document::TextViewStyle textView;
    textView.readXML(settings);
    // List positions carry over unchanged: index 1 is the second colour, #222222. For the level
    // types, index 2 is the third entry, "c".
    QCOMPARE(textView.textViewHeadingColors().value(1), QColor(0x22, 0x22, 0x22));
    QCOMPARE(textView.textViewLineHeight(), 150);
    QCOMPARE(textView.levelTypes().value(2), QStringLiteral("c"));
    // Written as 1 in the variable. Below, presentationloop is written as TRUE, so numbers and
    // capitals both have to count as true.
    QCOMPARE(textView.headerAddHorizontalLine(), true);
    QCOMPARE(textView.paragraphStructureStyle(), int(Orvan::UIUtil::ParagraphStructureStyleEnum::TextColor));

    Orvan::Document::TOCStyle toc;
    toc.readXML(settings);
    QCOMPARE(toc.includeIdeaTypeInTOC(MigrationKind::Image), true);
    QCOMPARE(toc.includeIdeaTypeInTOC(MigrationKind::Text), false);
    QCOMPARE(toc.maxTOCLevel(), 4);

    Orvan::Document::PresentationStyle presentation;
    presentation.readXML(settings);
    QCOMPARE(presentation.presentationIdeaWait(), 7);
    QCOMPARE(presentation.presentationLoop(), true);

    Orvan::Document::WebExportStyle web;
    web.readXML(settings);
    QCOMPARE(web.uploadHost(), QStringLiteral("example.org"));
    QCOMPARE(web.imageQuality(), 65);
}

void tst_MigrationSettings::singleValuesApplyToEveryKind()
{
    // The forms step 1.17 to 1.18 writes: one value, no kind keys.
    const QFont font(QStringLiteral("Serif"), 17);
    // The font text comes from fontToString(), so the test uses the program's own font format and
    // does not spell it out. The last variable has kind keys, as a contrast to the single values.
    QDomDocument document = rootWithVariables(
        QStringLiteral("<Variable name=\"defaultideafillcolor\" value=\"#00ff00\"/>"
                       "<Variable name=\"defaultideafont\" value=\"%1\"/>"
                       "<Variable name=\"defaultideafillstyle\" value=\"dense2\"/>"
                       "<Variable name=\"defaultideatitlealignment\" value=\"underneath\"/>"
                       "<Variable name=\"defaultideatextcolor\" value=\"text:#0000ff;image:#ff00ff;\"/>")
            .arg(Orvan::UIUtil::fontToString(font)));
    Orvan::Persistence::Convert118to119(document);
    Orvan::Document::IdeaMapStyle map;
    map.readXML(settingsOf(document));
    const Orvan::Document::IdeaMapStyle defaults;
    // A single value has to reach each kind, although ideaTypeColorMap() by itself gives an empty
    // map for such text.
    for (int kind : MigrationKind::allTypes()) {
        QCOMPARE(map.defaultIdeaFillColor(kind), QColor(0, 255, 0));
        QCOMPARE(map.defaultIdeaFont(kind).family(), QStringLiteral("Serif"));
        QCOMPARE(map.defaultIdeaFont(kind).pointSize(), 17);
        QCOMPARE(map.defaultIdeaFillStyle(kind), int(Orvan::UIUtil::FillStyleEnum::Dense2));
        QCOMPARE(map.defaultIdeaTitleAlignment(kind), int(Orvan::Global::Enums::TitleLocationUnderneath));
    }
    QCOMPARE(map.defaultIdeaTextColor(MigrationKind::Text), QColor(0, 0, 255));
    QCOMPARE(map.defaultIdeaTextColor(MigrationKind::Image), QColor(255, 0, 255));
    // Table is not in the keyed list. It keeps the built-in colour and takes neither of the two
    // listed ones.
    QCOMPARE(map.defaultIdeaTextColor(MigrationKind::Table), defaults.defaultIdeaTextColor(MigrationKind::Table));
}

void tst_MigrationSettings::keysThatNameNothingAreSkipped()
{
    // Four ways a value can miss: a number where a key is expected, an unknown key, an empty
    // value, and a per-kind list with one bad entry.
    QDomDocument document = rootWithVariables(QStringLiteral(
        "<Variable name=\"defaultlinkarrowstyle\" value=\"1\"/>"
        "<Variable name=\"defaultlinkdirectionstr\" value=\"sideways\"/>"
        "<Variable name=\"paragraphstructurestyle\" value=\"\"/>"
        "<Variable name=\"defaultideatitlealignment\" value=\"text:nowhere;image:left;\"/>"));
    Orvan::Persistence::Convert118to119(document);
    // A variable with an unusable value is still removed. It must not stay behind like one whose
    // name is unknown.
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 0);

    const Orvan::Document::IdeaMapStyle defaults;
    Orvan::Document::IdeaMapStyle map;
    map.readXML(settingsOf(document));
    QCOMPARE(map.defaultLinkArrowStyle(), defaults.defaultLinkArrowStyle());
    QCOMPARE(map.defaultLinkDirection(), defaults.defaultLinkDirection());
    // One bad entry does not spoil the list. The converter gives -1 for "nowhere", which must not
    // reach the style, so Text keeps its default while Image takes "left".
    QCOMPARE(map.defaultIdeaTitleAlignment(MigrationKind::Text), defaults.defaultIdeaTitleAlignment(MigrationKind::Text));
    QCOMPARE(map.defaultIdeaTitleAlignment(MigrationKind::Image), int(Orvan::Global::Enums::TitleLocationLeft));

    Orvan::Document::TextViewStyle textView;
    textView.readXML(settingsOf(document));
    QCOMPARE(textView.paragraphStructureStyle(), Orvan::Document::TextViewStyle().paragraphStructureStyle());
}

void tst_MigrationSettings::theEarlierOfTwoVariablesWins()
{
    QDomDocument document = rootWithVariables(
        QStringLiteral("<Variable name=\"labelssize\" value=\"12\"/><Variable name=\"labelssize\" value=\"99\"/>"));
    Orvan::Persistence::Convert118to119(document);
    // The second variable is removed too, even though its value 99 is not used.
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 0);
    Orvan::Document::IdeaMapStyle map;
    map.readXML(settingsOf(document));
    // The first in document order counts. This is the opposite of a per-kind list, where the later
    // of two entries for the same kind wins.
    QCOMPARE(map.labelsSize(), 12);
}

void tst_MigrationSettings::wholeStylesComeFirstInReverseOrder()
{
    // Whole styles are stored as XML text inside a variable's value. Each gets one changed
    // property, by which it can be recognised after the round trip.
    Orvan::Document::BibStyle bib;
    bib.setBibTitle(QStringLiteral("Sources"));
    Orvan::Document::ImageStyle image;
    image.setName(QStringLiteral("pictures"));
    // The style XML goes into an attribute, so its quotes and angle brackets have to be escaped or
    // the document would not parse. Passing both texts in one arg() call keeps a percent sign and
    // digit in the first from being taken as a place for the second.
    QDomDocument document = rootWithVariables(QStringLiteral("<Variable name=\"bibstyle\" value=\"%1\"/>"
                                                             "<Variable name=\"imagestyle\" value=\"%2\"/>")
                                                  .arg(bib.toXmlString().toHtmlEscaped(), image.toXmlString().toHtmlEscaped()));
    Orvan::Persistence::Convert118to119(document);
    const QDomElement settings = settingsOf(document);
    // The bibliography variable comes first in the input, yet its element comes second. Both stand
    // in front of the styles that are always written, of which the first is IdeaMapStyle.
    QCOMPARE(MigrationFixtures::childTags(settings).mid(0, 3),
             (QStringList{QStringLiteral("ImageStyle"), QStringLiteral("BibStyle"), QStringLiteral("IdeaMapStyle")}));

    Orvan::Document::BibStyle readBib;
    readBib.readXML(settings);
    QCOMPARE(readBib.bibTitle(), QStringLiteral("Sources"));
    Orvan::Document::ImageStyle readImage;
    readImage.readXML(settings);
    QCOMPARE(readImage.name(), QStringLiteral("pictures"));
}

void tst_MigrationSettings::gridMovesToTheCanvas_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<QStringList>("grid");
    // Without grid variables the canvas still gets four explicit attributes, so the defaults are
    // written into the file.
    QTest::newRow("defaults") << QString()
                              << QStringList{QStringLiteral("visiblein2d"), QStringLiteral("#c0c0c0"), QStringLiteral("3"),
                                             QStringLiteral("100")};
    QTest::newRow("shown")
        << QStringLiteral("<Variable name=\"showgrid\" value=\"1\"/><Variable name=\"gridcolor\" value=\"#102030\"/>"
                          "<Variable name=\"gridlinewidth\" value=\"2\"/><Variable name=\"gridlinedistance\" value=\"50\"/>")
        << QStringList{QStringLiteral("visiblealways"), QStringLiteral("#102030"), QStringLiteral("2"), QStringLiteral("50")};
    // "true" has to work like 1. The three attributes without a variable keep their defaults next
    // to it.
    QTest::newRow("shown as true") << QStringLiteral("<Variable name=\"showgrid\" value=\"true\"/>")
                                   << QStringList{QStringLiteral("visiblealways"), QStringLiteral("#c0c0c0"),
                                                  QStringLiteral("3"), QStringLiteral("100")};
}

void tst_MigrationSettings::gridMovesToTheCanvas()
{
    QFETCH(QString, variables);
    QFETCH(QStringList, grid);
    // Holds three candidates: a Canvas and a plain Node with the title "canvas", and a Canvas with
    // another title. The title decides which of them gets the grid.
    QDomDocument document = MigrationFixtures::parse(
        QStringLiteral("<Orvan version=\"1.18\"><Node title=\"root\">%1<Node title=\"document\">"
                       "<Canvas title=\"canvas\"/><Node title=\"canvas\"/><Canvas title=\"other\"/></Node></Node></Orvan>")
            .arg(variables));
    Orvan::Persistence::Convert118to119(document);
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 0);
    // The order has to match the lists in the data rows, because values are compared by position.
    const QStringList names = {QStringLiteral("gridvisibility"), QStringLiteral("gridcolor"), QStringLiteral("gridlinewidth"),
                               QStringLiteral("gridlinedistance")};
    // Node index 2 is the plain node titled "canvas"; the root node is 0 and the document node is
    // 1.
    const QDomElement canvases[] = {MigrationFixtures::element(document, QStringLiteral("Canvas")),
                                    MigrationFixtures::element(document, QStringLiteral("Node"), 2)};
    for (const QDomElement &canvas : canvases) {
        QStringList values;
        for (const QString &name : names)
            values.append(canvas.attribute(name));
        QCOMPARE(values, grid);
    }
    // The Canvas titled "other" has the right tag but must stay without grid attributes.
    QVERIFY(!MigrationFixtures::element(document, QStringLiteral("Canvas"), 1).hasAttribute(QStringLiteral("gridcolor")));
}

void tst_MigrationSettings::printSettingsOnlyWhenChanged_data()
{
    QTest::addColumn<QString>("variables");
    QTest::addColumn<bool>("written");
    QTest::addColumn<double>("marginTop");
    QTest::addColumn<int>("unit");
    const int cm = Orvan::UIUtil::UnitsEnums::Cm;
    // Both variables are present, but they repeat the defaults of 2 inches and centimetres. Being
    // set is not enough; a value has to differ before the element is written.
    QTest::newRow("defaults") << QStringLiteral("<Variable name=\"margintopinches\" value=\"2\"/>"
                                                "<Variable name=\"printunitmeasure\" value=\"1\"/>")
                              << false << 2.0 << cm;
    QTest::newRow("one margin") << QStringLiteral("<Variable name=\"margintopinches\" value=\"1.5\"/>") << true << 1.5 << cm;
    // 2 is no known unit. It is ignored and so does not count as a change.
    QTest::newRow("unknown unit") << QStringLiteral("<Variable name=\"printunitmeasure\" value=\"2\"/>") << false << 2.0
                                  << cm;
    // The unit alone is enough to have the element written. The margin stays at 2.
    QTest::newRow("inches") << QStringLiteral("<Variable name=\"printunitmeasure\" value=\"0\"/>") << true << 2.0
                            << int(Orvan::UIUtil::UnitsEnums::Inch);
}

void tst_MigrationSettings::printSettingsOnlyWhenChanged()
{
    QFETCH(QString, variables);
    QFETCH(bool, written);
    QFETCH(double, marginTop);
    QFETCH(int, unit);
    QDomDocument document = rootWithVariables(variables);
    Orvan::Persistence::Convert118to119(document);
    // The variables go in either case, even when no element takes their place.
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 0);
    const QDomElement settings = settingsOf(document);
    // When written, the print settings come last, after PresentationStyle, so the last child shows
    // which case occurred.
    QCOMPARE(settings.lastChildElement().tagName(), written ? QStringLiteral("PrintSettings") : QStringLiteral("PresentationStyle"));

    // Reading has to work without the element too. The object then keeps its defaults, which is
    // why the unchanged rows can expect 2.0 and centimetres.
    Orvan::Document::DocumentPrintSettings print;
    print.readXML(settings);
    // QCOMPARE compares doubles with a small tolerance, so rounding on the way through the text
    // form does no harm.
    QCOMPARE(print.marginTop(), marginTop);
    QCOMPARE(int(print.printUnitMeasure()), unit);
}

void tst_MigrationSettings::uploadPasswordIsNotCarried()
{
    QDomDocument document = rootWithVariables(QStringLiteral(
        "<Variable name=\"uploadusername\" value=\"writer\"/><Variable name=\"uploadpassword\" value=\"s3cret-Pw\"/>"));
    Orvan::Persistence::Convert118to119(document);
    QCOMPARE(MigrationFixtures::count(document, QStringLiteral("Variable")), 0);
    // Searches the whole document as text, so the password would be found in any attribute or
    // element and not just in the web export style.
    QVERIFY(!document.toString().contains(QStringLiteral("s3cret-Pw")));
    Orvan::Document::WebExportStyle web;
    web.readXML(settingsOf(document));
    // The user name next to it is carried over, which shows that the upload settings are converted
    // and just the password is left out.
    QCOMPARE(web.uploadUsername(), QStringLiteral("writer"));
    QCOMPARE(web.uploadPassword(), QString());
}

// The moc file has to be included at the end, because a class with Q_OBJECT is defined in this
// source file and not in a header.
TW_TEST_MAIN(tst_MigrationSettings)
#include "tst_migrationsettings.moc"
