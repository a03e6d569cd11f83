/*
 * Checks the XML document migration steps that move a file from one 1.x version to the next. A
 * test parses a small document written for one step, passes it to that step, and inspects the same
 * QDomDocument afterwards, because the steps edit it in place and hand back the new version as
 * their return value. The expected attributes and element trees are the contract for reading old
 * files, so a changed expectation means old documents load differently. Tests share no state: they
 * parse their own input and can run in any order.
 */
#include "persistence/native/migration/MigrationSteps.h"
#include "richtext/TextForms.h"
#include "tests/persistence/MigrationFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QFont>
#include <QMatrix>
#include <QTest>

using Orvan::Util::VersionId;
namespace MigrationDom = MigrationFixtures;

// QtTest finds the tests through the private slots. A slot whose name ends in _data fills a table
// first, and the slot without that ending then runs once per row. Because a Q_OBJECT class is
// defined in this source file, its generated moc code has to be included at the end.
class tst_MigrationSteps : public QObject
{
    Q_OBJECT

private slots:
    void versionOnlyStepsChangeNoBytes_data();
    void versionOnlyStepsChangeNoBytes();
    void firstStepsClearDefaultNames();
    void defaultTextWidthNeedsTheWholePath();
    void urlTypeFoldsIntoUrl_data();
    void urlTypeFoldsIntoUrl();
    void linkStyleIsReset();
    void legacyIdsReadAsUuids_data();
    void legacyIdsReadAsUuids();
    void identifiersBecomeUuidsAndRichTextFollows();
    void shapeNumbersBecomeNames();
    void imagesBecomeShapesHoldingTheirChildren();
    void fontAttributesAreJoined();
    void textSizeFoldsIntoMatrix();
    void canvasSizeIsJoined();
    void cameraOriginIsRenamed();
    void linkLinesAreRenamed();
    void defaultVariablesAreRenamed_data();
    void defaultVariablesAreRenamed();
    void namesBecomeTitlesOnSixTags();
    void urlTextsBecomeHyperlinks();
};

namespace {

using MigrationStepFunction = VersionId (*)(QDomDocument &);

} // namespace

// Rows hold the minor version a step starts from. Each number also needs an entry in the map of
// the test below: a row without one would make QMap::value return a null function pointer, and the
// call would crash.
void tst_MigrationSteps::versionOnlyStepsChangeNoBytes_data()
{
    QTest::addColumn<int>("fromMinor");
    QTest::newRow("1.5") << 5;
    QTest::newRow("1.6") << 6;
    QTest::newRow("1.8") << 8;
    QTest::newRow("1.11") << 11;
    QTest::newRow("1.12") << 12;
    QTest::newRow("1.15") << 15;
    QTest::newRow("1.16") << 16;
}

// The sample document carries a default link name, a link style, a text width and an Image, which
// other steps do rewrite. A step that wrongly did another step's work would therefore show up as a
// difference.
void tst_MigrationSteps::versionOnlyStepsChangeNoBytes()
{
    QFETCH(int, fromMinor);
    const QMap<int, MigrationStepFunction> steps = {
        {5, &Orvan::Persistence::Convert15to16},   {6, &Orvan::Persistence::Convert16to17},
        {8, &Orvan::Persistence::Convert18to19},   {11, &Orvan::Persistence::Convert111to112},
        {12, &Orvan::Persistence::Convert112to113}, {15, &Orvan::Persistence::Convert115to116},
        {16, &Orvan::Persistence::Convert116to117},
    };
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.%1\"><Node name=\"root\"><Text name=\"text\" width=\"3\"/><Link name=\"link\" style=\"2\"/>"
        "<Image name=\"a\"/></Node></Orvan>")
                                                    .arg(fromMinor));
    const QString before = document.toString();
    // Starting from minor 5, the step must return 1.6. The version attribute in the XML has to
    // stay at 1.5, since the comparison below covers the whole serialised document, root element
    // included.
    QCOMPARE(steps.value(fromMinor)(document), VersionId(1, fromMinor + 1));
    QCOMPARE(document.toString(), before);
}

// A default name is cleared only on the tag it belongs to. The input therefore mixes a Link called
// "link", a Link with a name of its own, a Text called "text" and a Text that merely happens to be
// called "link".
void tst_MigrationSteps::firstStepsClearDefaultNames()
{
    const QString xml = QStringLiteral("<Orvan version=\"1.0\"><Node name=\"root\"><Link name=\"link\"/><Link name=\"next\"/>"
                                       "<Text name=\"text\"/><Text name=\"link\"/></Node></Orvan>");
    QDomDocument first = MigrationDom::parse(xml);
    QCOMPARE(Orvan::Persistence::Convert10to11(first), VersionId(1, 1));
    // The fallback "absent" separates the two cases: a removed attribute would return it, while an
    // attribute that is present but empty returns the empty string. The step must blank the name,
    // not drop it.
    QCOMPARE(MigrationDom::element(first, QStringLiteral("Link")).attribute(QStringLiteral("name"), QStringLiteral("absent")),
             QString());
    QCOMPARE(MigrationDom::element(first, QStringLiteral("Link"), 1).attribute(QStringLiteral("name")), QStringLiteral("next"));
    QCOMPARE(MigrationDom::element(first, QStringLiteral("Text")).attribute(QStringLiteral("name")), QStringLiteral("text"));

    // The second step gets a fresh parse, as the first has already changed its own document. The
    // input still says version 1.0, yet 1.2 must come back, so the result does not depend on the
    // version attribute.
    QDomDocument second = MigrationDom::parse(xml);
    QCOMPARE(Orvan::Persistence::Convert11to12(second), VersionId(1, 2));
    QCOMPARE(MigrationDom::element(second, QStringLiteral("Link")).attribute(QStringLiteral("name")), QString());
    QCOMPARE(MigrationDom::element(second, QStringLiteral("Text")).attribute(QStringLiteral("name")), QString());
    // Here the Text default is cleared as well, but "link" is not a default for a Text and
    // survives.
    QCOMPARE(MigrationDom::element(second, QStringLiteral("Text"), 1).attribute(QStringLiteral("name")), QStringLiteral("link"));
}

// The width becomes 0 only when the surroundings match as well. The first document meets the
// conditions, and the two after it each break one: the height attribute is missing, or the parent
// node is called "ideas" instead of "defaults". Both of those must keep 300.
void tst_MigrationSteps::defaultTextWidthNeedsTheWholePath()
{
    QDomDocument withHeight = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.0\"><Node name=\"root\"><Node name=\"defaults\"><Text height=\"20\" width=\"300\"/>"
        "</Node></Node></Orvan>"));
    Orvan::Persistence::Convert10to11(withHeight);
    QCOMPARE(MigrationDom::element(withHeight, QStringLiteral("Text")).attribute(QStringLiteral("width")), QStringLiteral("0"));

    QDomDocument withoutHeight = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.0\"><Node name=\"root\"><Node name=\"defaults\"><Text width=\"300\"/></Node></Node></Orvan>"));
    Orvan::Persistence::Convert10to11(withoutHeight);
    QCOMPARE(MigrationDom::element(withoutHeight, QStringLiteral("Text")).attribute(QStringLiteral("width")),
             QStringLiteral("300"));

    // A Text outside the defaults node keeps its width.
    QDomDocument elsewhere = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.0\"><Node name=\"root\"><Node name=\"ideas\"><Text height=\"20\" width=\"300\"/>"
        "</Node></Node></Orvan>"));
    Orvan::Persistence::Convert10to11(elsewhere);
    QCOMPARE(MigrationDom::element(elsewhere, QStringLiteral("Text")).attribute(QStringLiteral("width")), QStringLiteral("300"));
}

// The first column is a raw attribute fragment pasted into the Text tag, so it must be valid XML.
// hasUrl is a separate column because an empty url and a missing one both read back as an empty
// string.
void tst_MigrationSteps::urlTypeFoldsIntoUrl_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("hasUrl");
    QTest::addColumn<QString>("url");
    QTest::newRow("host gains http") << "url=\"www.example.com\" urltype=\"http\"" << true << "http://www.example.com";
    QTest::newRow("slashes kept") << "url=\"//example.com/a\" urltype=\"http\"" << true << "http://example.com/a";
    QTest::newRow("mail") << "url=\"someone@example.com\" urltype=\"mailto\"" << true << "mailto:someone@example.com";
    QTest::newRow("empty url stays empty") << "url=\"\" urltype=\"http\"" << true << "";
    QTest::newRow("no url") << "urltype=\"http\"" << false << "";
}

void tst_MigrationSteps::urlTypeFoldsIntoUrl()
{
    QFETCH(QString, attributes);
    QFETCH(bool, hasUrl);
    QFETCH(QString, url);
    QDomDocument document =
        MigrationDom::parse(QStringLiteral("<Orvan version=\"1.2\"><Node><Text %1/></Node></Orvan>").arg(attributes));
    QCOMPARE(Orvan::Persistence::Convert12to13(document), VersionId(1, 3));
    const QDomElement text = MigrationDom::element(document, QStringLiteral("Text"));
    // urltype must go in every row, including those where there was no url to merge it into.
    QVERIFY(!text.hasAttribute(QStringLiteral("urltype")));
    QCOMPARE(text.hasAttribute(QStringLiteral("url")), hasUrl);
    QCOMPARE(text.attribute(QStringLiteral("url")), url);
}

// An existing style is overwritten, 3 becoming 0, but a Link without the attribute must not gain
// one.
void tst_MigrationSteps::linkStyleIsReset()
{
    QDomDocument document = MigrationDom::parse(
        QStringLiteral("<Orvan version=\"1.3\"><Node><Link style=\"3\"/><Link/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert13to14(document), VersionId(1, 4));
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Link")).attribute(QStringLiteral("style")), QStringLiteral("0"));
    QVERIFY(!MigrationDom::element(document, QStringLiteral("Link"), 1).hasAttribute(QStringLiteral("style")));
}

// Old ids have hexadecimal groups of 8, 4, 4 and 8 digits, while a UUID has 8, 4, 4, 4 and 12. The
// last old group is split, so 5678ef90 becomes 5678 and ef90, and the rest is filled with zeros.
void tst_MigrationSteps::legacyIdsReadAsUuids_data()
{
    QTest::addColumn<QString>("legacy");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("well formed") << "0a1b2c3d-1234-abcd-5678ef90" << "{0a1b2c3d-1234-abcd-5678-ef9000000000}";
    // The digits are taken as hexadecimal and not converted from decimal: 42 stays 42, padded on
    // the left to fill the first group. The groups that are missing become zero.
    QTest::newRow("plain number") << "42" << "{00000042-0000-0000-0000-000000000000}";
    QTest::newRow("cut short") << "0a1b2c3d-12" << "{0a1b2c3d-0012-0000-0000-000000000000}";
    // Unreadable input yields the null UUID instead of an error, so different malformed ids can
    // end up equal.
    QTest::newRow("not hexadecimal") << "xyz" << "{00000000-0000-0000-0000-000000000000}";
}

void tst_MigrationSteps::legacyIdsReadAsUuids()
{
    QFETCH(QString, legacy);
    QFETCH(QString, uuid);
    QCOMPARE(Orvan::Persistence::uuidFromLegacyId(legacy).toString(), uuid);
}

// An id has to be converted to the same UUID wherever it occurs, or references would no longer
// meet their targets. The test follows two ids through id, neighbours, imagenodeid and rich text.
void tst_MigrationSteps::identifiersBecomeUuidsAndRichTextFollows()
{
    const QString a = QStringLiteral("0a1b2c3d-1234-abcd-5678ef90");
    const QString b = QStringLiteral("11111111-2222-3333-44556677");
    const QString newA = QStringLiteral("{0a1b2c3d-1234-abcd-5678-ef9000000000}");
    const QString newB = QStringLiteral("{11111111-2222-3333-4455-667700000000}");
    QDomDocument document = MigrationDom::parse(
        QStringLiteral("<Orvan version=\"1.4\"><Node id=\"%1\" neighbours=\",%2,,%1,\"><Text id=\"%2\" imagenodeid=\"%1\"/>"
                       "<RTFText><![CDATA[see %2 and %1]]></RTFText><RTFText>plain %2</RTFText></Node></Orvan>")
            .arg(a, b));
    QCOMPARE(Orvan::Persistence::Convert14to15(document), VersionId(1, 5));

    const QDomElement node = MigrationDom::element(document, QStringLiteral("Node"));
    QCOMPARE(node.attribute(QStringLiteral("id")), newA);
    // The input list ",b,,a," has empty entries at the start, middle and end. They are dropped,
    // the order of the real entries is kept, and the result has a single comma between the two.
    QCOMPARE(node.attribute(QStringLiteral("neighbours")), newB + QLatin1Char(',') + newA);
    const QDomElement text = MigrationDom::element(document, QStringLiteral("Text"));
    QCOMPARE(text.attribute(QStringLiteral("id")), newB);
    QCOMPARE(text.attribute(QStringLiteral("imagenodeid")), newA);
    // The arguments are swapped against the input: there %2 stood for the second id, here %1 is
    // its new form. The text still names the second id first. firstChild must still be a CDATA
    // section, as toCDATASection returns a null node for other types.
    QCOMPARE(MigrationDom::element(document, QStringLiteral("RTFText")).firstChild().toCDATASection().data(),
             QStringLiteral("see %1 and %2").arg(newB, newA));
    // Ids are replaced in CDATA content only. The same id in an ordinary text node stays in its
    // old form.
    QCOMPARE(MigrationDom::element(document, QStringLiteral("RTFText"), 1).text(), QStringLiteral("plain ") + b);
}

// The four texts cover an image shape, a number that maps to "text", an ordinary shape and no
// shape at all. Only the image shape carries its imagenodeid over into shapenodeid and receives a
// textlocation.
void tst_MigrationSteps::shapeNumbersBecomeNames()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.7\"><Node><Text shapeid=\"5\" imagenodeid=\"{pic}\"/><Text shapeid=\"9\" imagenodeid=\"{x}\"/>"
        "<Text shapeid=\"2\"/><Text/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert17to18(document), VersionId(1, 8));

    const QDomElement image = MigrationDom::element(document, QStringLiteral("Text"));
    QCOMPARE(image.attribute(QStringLiteral("shapeid")), QStringLiteral("image"));
    QCOMPARE(image.attribute(QStringLiteral("textlocation")), QStringLiteral("1"));
    QCOMPARE(image.attribute(QStringLiteral("shapenodeid")), QStringLiteral("{pic}"));
    QVERIFY(!image.hasAttribute(QStringLiteral("imagenodeid")));

    const QDomElement other = MigrationDom::element(document, QStringLiteral("Text"), 1);
    QCOMPARE(other.attribute(QStringLiteral("shapeid")), QStringLiteral("text"));
    // The reference {x} is discarded because this text is not an image, yet shapenodeid must exist
    // and be empty.
    QCOMPARE(other.attribute(QStringLiteral("shapenodeid"), QStringLiteral("absent")), QString());
    QVERIFY(!other.hasAttribute(QStringLiteral("textlocation")));

    QCOMPARE(MigrationDom::element(document, QStringLiteral("Text"), 2).attribute(QStringLiteral("shapeid")),
             QStringLiteral("rectangle"));
    // A missing shapeid is not filled in with a default name, although shapenodeid is added here
    // too.
    const QDomElement plain = MigrationDom::element(document, QStringLiteral("Text"), 3);
    QVERIFY(!plain.hasAttribute(QStringLiteral("shapeid")));
    QVERIFY(plain.hasAttribute(QStringLiteral("shapenodeid")));
}

// An Image turns into a Shape with an empty name that wraps one ShapeImage. The old name moves to
// the ShapeImage behind the prefix "image - ", and the former children move there too.
void tst_MigrationSteps::imagesBecomeShapesHoldingTheirChildren()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.7\"><Node><Image name=\"pic\"><A/><B/><C/></Image>"
        "<Image name=\"outer\"><Image name=\"inner\"/></Image></Node></Orvan>"));
    Orvan::Persistence::Convert17to18(document);

    QCOMPARE(MigrationDom::count(document, QStringLiteral("Image")), 0);
    // Two outer pictures and one nested picture make three shapes. The nested one is counted on
    // its own, which shows that the conversion reaches pictures inside other pictures.
    QCOMPARE(MigrationDom::count(document, QStringLiteral("Shape")), 3);
    const QDomElement shape = MigrationDom::element(document, QStringLiteral("Shape"));
    QCOMPARE(shape.attribute(QStringLiteral("name"), QStringLiteral("absent")), QString());
    QCOMPARE(MigrationDom::childTags(shape), QStringList{QStringLiteral("ShapeImage")});
    const QDomElement shapeImage = shape.firstChildElement();
    QCOMPARE(shapeImage.attribute(QStringLiteral("name")), QStringLiteral("image - pic"));
    // The children come out in reverse order, A B C becoming C B A, and the test holds the step to
    // that. The parentheses around the list are needed because QCOMPARE is a macro and would split
    // its arguments at the commas inside the braces.
    QCOMPARE(MigrationDom::childTags(shapeImage), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));

    // The nested picture became a shape of its own inside the outer one's ShapeImage.
    const QDomElement outerImage = MigrationDom::element(document, QStringLiteral("Shape"), 1).firstChildElement();
    QCOMPARE(outerImage.attribute(QStringLiteral("name")), QStringLiteral("image - outer"));
    QCOMPARE(MigrationDom::childTags(outerImage), QStringList{QStringLiteral("Shape")});
    QCOMPARE(outerImage.firstChildElement().firstChildElement().attribute(QStringLiteral("name")),
             QStringLiteral("image - inner"));
}

// The four separate font attributes are replaced by one string in QFont's own format. The expected
// values are built with QFont too, so its handling of zero sizes and its string layout are the
// same on both sides.
void tst_MigrationSteps::fontAttributesAreJoined()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.9\"><Node><Link family=\"Serif &amp; Co\" pointsize=\"12.7\" weight=\"75\" italic=\"1\"/>"
        "<Text/><Text family=\"Sans\" italic=\"true\"/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert19to110(document), VersionId(1, 10));

    const QDomElement link = MigrationDom::element(document, QStringLiteral("Link"));
    QCOMPARE(MigrationDom::attributeNames(link), QStringList{QStringLiteral("font")});
    // The point size 12.7 is cut to 12, not rounded to 13. The family is read as "Serif & Co", and
    // the joined string is HTML-escaped before it is stored, in addition to the escaping XML
    // applies when the document is written.
    QCOMPARE(link.attribute(QStringLiteral("font")),
             QFont(QStringLiteral("Serif & Co"), 12, 75, true).toString().toHtmlEscaped());
    // A Text with no font attributes at all still receives a font value.
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Text")).attribute(QStringLiteral("font")),
             QFont(QString(), 0, 0, false).toString().toHtmlEscaped());
    // The italic value "1" counts as true above, whereas the word "true" counts as false here.
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Text"), 1).attribute(QStringLiteral("font")),
             QFont(QStringLiteral("Sans"), 0, 0, false).toString().toHtmlEscaped());
}

// Width, height and scale disappear and a uniform scaling matrix takes their place. The factor is
// the square root of width times height: for 4 and 9 that is the root of 36, so 6. The scale of 2
// has no influence, as it would otherwise give 12.
void tst_MigrationSteps::textSizeFoldsIntoMatrix()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.10\"><Node><Text width=\"4\" height=\"9\" scale=\"2\"/>"
        "<Text matrix=\"2 0 0 2\" scale=\"5\"/><Text width=\"10\" height=\"0\"/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert110to111(document), VersionId(1, 11));

    const QDomElement sized = MigrationDom::element(document, QStringLiteral("Text"));
    QCOMPARE(MigrationDom::attributeNames(sized), QStringList{QStringLiteral("matrix")});
    QCOMPARE(sized.attribute(QStringLiteral("matrix")), Orvan::UIUtil::matrixToString(QMatrix(6, 0, 0, 6, 0, 0)));

    // Without a size the idea keeps its matrix instead of shrinking to nothing.
    const QDomElement unsized = MigrationDom::element(document, QStringLiteral("Text"), 1);
    QCOMPARE(MigrationDom::attributeNames(unsized), QStringList{QStringLiteral("matrix")});
    QCOMPARE(unsized.attribute(QStringLiteral("matrix")), QStringLiteral("2 0 0 2"));
    // With a height of 0 the product is 0, so no matrix is written, but the old size attributes
    // are removed all the same.
    QVERIFY(MigrationDom::attributeNames(MigrationDom::element(document, QStringLiteral("Text"), 2)).isEmpty());
}

// Width and height merge into "width,height", and other attributes such as title stay. A Canvas
// without either one gets "0,0", so size is present in both cases.
void tst_MigrationSteps::canvasSizeIsJoined()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.14\"><Node><Canvas width=\"800\" height=\"600\" title=\"canvas\"/><Canvas/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert114to115(document), VersionId(1, 15));
    const QDomElement canvas = MigrationDom::element(document, QStringLiteral("Canvas"));
    QCOMPARE(MigrationDom::attributeNames(canvas), (QStringList{QStringLiteral("size"), QStringLiteral("title")}));
    QCOMPARE(canvas.attribute(QStringLiteral("size")), QStringLiteral("800,600"));
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Canvas"), 1).attribute(QStringLiteral("size")),
             QStringLiteral("0,0"));
}

// x and y are copied to xorg and yorg, and x stays in place beside its copy. An xorg that already
// exists is overwritten, "old" becoming 12. zorg is 0 for both cameras, whether z is missing or
// set to 12.5.
void tst_MigrationSteps::cameraOriginIsRenamed()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.13\"><Node><Camera x=\"12\" y=\"-3\" xorg=\"old\" name=\"view\"/>"
        "<Camera x=\"1234567\" y=\"250\" z=\"12.5\"/></Node></Orvan>"));
    QCOMPARE(Orvan::Persistence::Convert113to114(document), VersionId(1, 14));

    const QDomElement first = MigrationDom::element(document, QStringLiteral("Camera"));
    QCOMPARE(first.attribute(QStringLiteral("xorg")), QStringLiteral("12"));
    QCOMPARE(first.attribute(QStringLiteral("yorg")), QStringLiteral("-3"));
    QCOMPARE(first.attribute(QStringLiteral("zorg")), QStringLiteral("0"));
    QCOMPARE(first.attribute(QStringLiteral("x")), QStringLiteral("12"));
    QCOMPARE(first.attribute(QStringLiteral("title")), QStringLiteral("view"));
    QVERIFY(!first.hasAttribute(QStringLiteral("name")));

    const QDomElement second = MigrationDom::element(document, QStringLiteral("Camera"), 1);
    // The coordinate passes through a floating-point number and is written with six significant
    // digits, so 1234567 turns into 1.23457e+06 and loses its last digits. Values as short as 250
    // come back unchanged.
    QCOMPARE(second.attribute(QStringLiteral("xorg")), QStringLiteral("1.23457e+06"));
    QCOMPARE(second.attribute(QStringLiteral("yorg")), QStringLiteral("250"));
    QCOMPARE(second.attribute(QStringLiteral("zorg")), QStringLiteral("0"));
}

// The line attributes gain the prefix "line" and the old names must be gone, which is why the full
// set of names is compared and not just the new values. Expected names are listed alphabetically.
void tst_MigrationSteps::linkLinesAreRenamed()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.13\"><Node><Link color=\"#ff0000\" width=\"3\" style=\"1\" priority=\"2\" name=\"cause\"/>"
        "<Link/></Node></Orvan>"));
    Orvan::Persistence::Convert113to114(document);

    const QDomElement full = MigrationDom::element(document, QStringLiteral("Link"));
    QCOMPARE(MigrationDom::attributeNames(full),
             (QStringList{QStringLiteral("isref"), QStringLiteral("linecolor"), QStringLiteral("linestyle"),
                          QStringLiteral("linewidth"), QStringLiteral("priority"), QStringLiteral("title")}));
    QCOMPARE(full.attribute(QStringLiteral("linecolor")), QStringLiteral("#ff0000"));
    QCOMPARE(full.attribute(QStringLiteral("linewidth")), QStringLiteral("3"));
    QCOMPARE(full.attribute(QStringLiteral("linestyle")), QStringLiteral("1"));
    QCOMPARE(full.attribute(QStringLiteral("isref")), QStringLiteral("1"));
    QCOMPARE(full.attribute(QStringLiteral("title")), QStringLiteral("cause"));

    const QDomElement bare = MigrationDom::element(document, QStringLiteral("Link"), 1);
    QCOMPARE(MigrationDom::attributeNames(bare),
             (QStringList{QStringLiteral("isref"), QStringLiteral("linecolor"), QStringLiteral("linestyle"),
                          QStringLiteral("linewidth"), QStringLiteral("title")}));
    // The Link that has a priority ends with isref 1, the bare one with 0. The bare Link also
    // gains empty-handed line and title attributes, but no priority.
    QCOMPARE(bare.attribute(QStringLiteral("isref")), QStringLiteral("0"));
}

// Renaming works on exact names, and palette names take an index from 0 to 15 without leading
// zeros. The rows for 16 and 05 sit just outside that rule and must be left alone, as must a name
// that is already in the new form.
void tst_MigrationSteps::defaultVariablesAreRenamed_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::newRow("fill colour") << "defaultideafillcolor" << "defaultfillcolor";
    QTest::newRow("font") << "defaultideafont" << "defaultfont";
    QTest::newRow("text colour") << "defaultideatextcolor" << "defaulttextcolor";
    QTest::newRow("link colour") << "defaultlinkcolor" << "defaultlinecolor";
    QTest::newRow("link width") << "defaultlinkwidth" << "defaultlinewidth";
    QTest::newRow("fill palette 0") << "defaultideafillcolorpalette0" << "defaultfillcolorpalette0";
    QTest::newRow("fill palette 15") << "defaultideafillcolorpalette15" << "defaultfillcolorpalette15";
    QTest::newRow("fill palette 16 kept") << "defaultideafillcolorpalette16" << "defaultideafillcolorpalette16";
    QTest::newRow("fill palette 05 kept") << "defaultideafillcolorpalette05" << "defaultideafillcolorpalette05";
    QTest::newRow("link palette 7") << "defaultlinkcolorpalette7" << "defaultlinecolorpalette7";
    QTest::newRow("already new") << "defaultfillcolor" << "defaultfillcolor";
}

void tst_MigrationSteps::defaultVariablesAreRenamed()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    // The variable sits deep in the document, not under the document node.
    QDomDocument document = MigrationDom::parse(
        QStringLiteral("<Orvan version=\"1.13\"><Node name=\"root\"><Text><Variable name=\"%1\" value=\"#123456\"/></Text>"
                       "</Node></Orvan>")
            .arg(oldName));
    Orvan::Persistence::Convert113to114(document);
    const QDomElement variable = MigrationDom::element(document, QStringLiteral("Variable"));
    QCOMPARE(variable.attribute(QStringLiteral("name")), newName);
    QCOMPARE(variable.attribute(QStringLiteral("value")), QStringLiteral("#123456"));
}

// Node, Shape and Canvas are checked here, while Link, Camera and Text are covered by the tests
// for their own conversions. Image and Hyperlink are counterexamples that must keep name and gain
// no title.
void tst_MigrationSteps::namesBecomeTitlesOnSixTags()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.13\"><Node name=\"root\"><Shape name=\"s\"/><Canvas name=\"canvas\"/><Node/>"
        "<Image name=\"picture\"/><Hyperlink name=\"web\"/></Node></Orvan>"));
    Orvan::Persistence::Convert113to114(document);
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Node")).attribute(QStringLiteral("title")), QStringLiteral("root"));
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Shape")).attribute(QStringLiteral("title")), QStringLiteral("s"));
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Canvas")).attribute(QStringLiteral("title")),
             QStringLiteral("canvas"));
    // A Node that never had a name still receives a title attribute, so its presence is checked
    // separately from its value.
    const QDomElement untitled = MigrationDom::element(document, QStringLiteral("Node"), 1);
    QVERIFY(untitled.hasAttribute(QStringLiteral("title")));
    QVERIFY(!untitled.hasAttribute(QStringLiteral("name")));
    QCOMPARE(MigrationDom::attributeNames(MigrationDom::element(document, QStringLiteral("Image"))),
             QStringList{QStringLiteral("name")});
    QCOMPARE(MigrationDom::attributeNames(MigrationDom::element(document, QStringLiteral("Hyperlink"))),
             QStringList{QStringLiteral("name")});
}

// Only isurl="1" turns a Text into a Hyperlink. The other three texts, with "0", "true" and no
// isurl, must stay texts even though each has a url.
void tst_MigrationSteps::urlTextsBecomeHyperlinks()
{
    QDomDocument document = MigrationDom::parse(QStringLiteral(
        "<Orvan version=\"1.13\"><Node>"
        "<Text isurl=\"1\" url=\"http://example.com\" text=\"t\" name=\"site\" textlocation=\"2\"><RTFText/></Text>"
        "<Text isurl=\"0\" url=\"u\" text=\"t\"/><Text isurl=\"true\" url=\"u\"/><Text url=\"u\" name=\"n\"/>"
        "</Node></Orvan>"));
    Orvan::Persistence::Convert113to114(document);

    QCOMPARE(MigrationDom::count(document, QStringLiteral("Hyperlink")), 1);
    const QDomElement link = MigrationDom::element(document, QStringLiteral("Hyperlink"));
    // The Hyperlink keeps its url and its child elements but loses text and isurl. textlocation is
    // carried over as titlelocation with its value 2.
    QCOMPARE(MigrationDom::attributeNames(link),
             (QStringList{QStringLiteral("title"), QStringLiteral("titlelocation"), QStringLiteral("url")}));
    QCOMPARE(link.attribute(QStringLiteral("title")), QStringLiteral("site"));
    QCOMPARE(link.attribute(QStringLiteral("titlelocation")), QStringLiteral("2"));
    QCOMPARE(MigrationDom::childTags(link), QStringList{QStringLiteral("RTFText")});

    // Of four texts one was converted, so three are left. They lose url and isurl and all have a
    // titlelocation, although none of them had a textlocation before.
    QCOMPARE(MigrationDom::count(document, QStringLiteral("Text")), 3);
    for (int i = 0; i < 3; ++i) {
        const QDomElement text = MigrationDom::element(document, QStringLiteral("Text"), i);
        QVERIFY(!text.hasAttribute(QStringLiteral("url")));
        QVERIFY(!text.hasAttribute(QStringLiteral("isurl")));
        QVERIFY(text.hasAttribute(QStringLiteral("titlelocation")));
    }
    QCOMPARE(MigrationDom::element(document, QStringLiteral("Text")).attribute(QStringLiteral("text")), QStringLiteral("t"));
}

TW_TEST_MAIN(tst_MigrationSteps)
#include "tst_migrationsteps.moc"
