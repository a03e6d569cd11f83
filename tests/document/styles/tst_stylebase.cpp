/*
 * Tests the behaviour that styles inherit from StyleBase: name and description, finding their
 * element in a document, deciding whether to accept one, and writing the common attributes. A
 * small subclass supplies the tag and version the base needs and logs each element passed to its
 * attribute reader, so tests can see which elements were visited and in what order. The last test
 * runs the same reading path through QuizdrillStyle, which adds an attribute of its own.
 */
#include "document/styles/QuizdrillStyle.h"
#include "document/styles/StyleBase.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::QuizdrillStyle;
using Orvan::Document::StyleBase;
using Orvan::Util::VersionId;

namespace {

// The smallest concrete style: records which elements reached its attribute reader.
class ProbeStyle : public StyleBase
{
public:
    // The name and description go to the base as defaults. Several tests rely on these exact
    // texts, for example to show that setting them again is silent.
    explicit ProbeStyle(QObject *parent = nullptr)
        : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    {
    }

    // The base looks for this tag when reading and writes it as the root element.
    QString elementName() const override { return QStringLiteral("ProbeStyle"); }
    // Written into the version attribute as "1.2.0", and the yardstick for the version cases of
    // accepts.
    VersionId version() const override { return VersionId(1, 2, 0); }

    // The name attribute of each element read, in order. Reading again adds to the list and does
    // not clear it.
    QStringList readNames;

protected:
    // Logs the element first and then passes it on. Without the call to the base, name and
    // description would never be taken from the XML.
    bool readAttributes(const QDomNode &node) override
    {
        readNames << node.toElement().attribute(QStringLiteral("name"));
        return StyleBase::readAttributes(node);
    }
};

} // namespace

class tst_StyleBase : public QObject
{
    Q_OBJECT

private slots:
    void settersAnnounceOnlyChanges();
    void readsEveryElementOfItsTagInDocumentOrder();
    void readingStopsAtTheElementItRead();
    void readingWithoutAnElementChangesNothing();
    void acceptsFollowsTheInnerVersion_data();
    void acceptsFollowsTheInnerVersion();
    void copyingNameAndDescription();
    void xmlStringStartsWithTheFrameAttributes();
    void quizTotalTimeFollowsItsElement();
};

void tst_StyleBase::settersAnnounceOnlyChanges()
{
    ProbeStyle style;
    QSignalSpy names(&style, &StyleBase::nameChanged);
    QSignalSpy descriptions(&style, &StyleBase::descriptionChanged);

    style.setName(QStringLiteral("default"));
    style.setDescription(QStringLiteral("Default style"));
    QCOMPARE(names.count(), 0);
    QCOMPARE(descriptions.count(), 0);

    // Differs from the default only in its capital letter, so the comparison in the setter is
    // case-sensitive.
    style.setName(QStringLiteral("Default"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Default"));
    // A null string is accepted and counts as a change, so a description can be cleared.
    style.setDescription(QString());
    QCOMPARE(descriptions.count(), 1);
    QCOMPARE(style.description(), QString());
}

// Given a document, reading searches at any depth and applies every matching element in turn.
// Later ones override earlier ones, but only in the attributes they have: the name ends as
// "second", while the description stays "one" because the second element has none.
void tst_StyleBase::readsEveryElementOfItsTagInDocumentOrder()
{
    const QDomDocument document = StyleTestXml::parse(QStringLiteral(
        "<Settings><ProbeStyle name=\"first\" description=\"one\"/>"
        "<Other><ProbeStyle name=\"second\"/></Other></Settings>"));
    ProbeStyle style;
    style.readXML(document);

    QCOMPARE(style.readNames, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(style.name(), QStringLiteral("second"));
    QCOMPARE(style.description(), QStringLiteral("one"));
}

// When the node passed in is itself the style's element, it is read and its descendants are not
// searched. A nested element of the same tag therefore cannot override the outer one.
void tst_StyleBase::readingStopsAtTheElementItRead()
{
    const QDomDocument document =
        StyleTestXml::parse(QStringLiteral("<ProbeStyle name=\"outer\"><ProbeStyle name=\"inner\"/></ProbeStyle>"));
    ProbeStyle style;
    style.readXML(document.documentElement());
    QCOMPARE(style.readNames, QStringList{QStringLiteral("outer")});
    QCOMPARE(style.name(), QStringLiteral("outer"));
}

// Tag names are matched case-sensitively, so "probestyle" is not found. Without a match the
// attribute reader is not called and no signal is sent.
void tst_StyleBase::readingWithoutAnElementChangesNothing()
{
    const QDomDocument document =
        StyleTestXml::parse(QStringLiteral("<Settings><probestyle name=\"lower case\"/></Settings>"));
    ProbeStyle style;
    QSignalSpy names(&style, &StyleBase::nameChanged);
    style.readXML(document);
    QVERIFY(style.readNames.isEmpty());
    QCOMPARE(names.count(), 0);
}

// The style's own element is accepted whatever its version. Any other element is accepted only if
// a style element inside it carries an old enough version: 0.9.0 passes, while 1.2.0, the current
// version, does not.
void tst_StyleBase::acceptsFollowsTheInnerVersion_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own element, newer version") << "<ProbeStyle version=\"9.0.0\"/>" << true;
    QTest::newRow("own element, no version") << "<ProbeStyle/>" << true;
    QTest::newRow("inner 1.2.0") << "<Box><ProbeStyle version=\"1.2.0\"/></Box>" << false;
    QTest::newRow("inner 0.9.0") << "<Box><ProbeStyle version=\"0.9.0\"/></Box>" << true;
    // A missing version does not count as an old one.
    QTest::newRow("inner without version") << "<Box><ProbeStyle/></Box>" << false;
    QTest::newRow("no inner element") << "<Box><Other version=\"0.1.0\"/></Box>" << false;
    // The search goes on past an element without a version and finds the 0.5.0 one level deeper.
    QTest::newRow("unversioned one skipped for the next")
        << "<Box><ProbeStyle/><Deep><ProbeStyle version=\"0.5.0\"/></Deep></Box>" << true;
}

void tst_StyleBase::acceptsFollowsTheInnerVersion()
{
    QFETCH(QString, xml);
    QFETCH(bool, accepted);
    const QDomDocument document = StyleTestXml::parse(xml);
    ProbeStyle style;
    QCOMPARE(style.accepts(document.documentElement()), accepted);
}

// A null source leaves the style as it was. The copied description equals the existing one, and
// the single name signal comes from the real change.
void tst_StyleBase::copyingNameAndDescription()
{
    ProbeStyle style;
    QSignalSpy names(&style, &StyleBase::nameChanged);
    style.copyNameAndDescription(nullptr);
    QCOMPARE(style.name(), QStringLiteral("default"));

    ProbeStyle other;
    other.setName(QStringLiteral("Report"));
    style.copyNameAndDescription(&other);
    QCOMPARE(style.name(), QStringLiteral("Report"));
    QCOMPARE(style.description(), QStringLiteral("Default style"));
    QCOMPARE(names.count(), 1);
}

// Version, name and description come first and in this order.
void tst_StyleBase::xmlStringStartsWithTheFrameAttributes()
{
    ProbeStyle style;
    // Contains characters that XML must escape in an attribute. The check at the end compares the
    // parsed value, so it covers escaping and unescaping together.
    style.setDescription(QStringLiteral("Tom & \"Jerry\" <b>"));
    const QString xml = style.toXmlString();
    QVERIFY(xml.startsWith(QLatin1String("<?xml")));

    const QDomDocument document = StyleTestXml::parse(xml);
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("ProbeStyle"));
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("ProbeStyle")),
             (QStringList{QStringLiteral("version"), QStringLiteral("name"), QStringLiteral("description")}));
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.2.0"));
    QCOMPARE(root.attribute(QStringLiteral("description")), style.description());
}

// Unlike name and description, the total time is reset when its attribute is absent. It goes from
// 90 to 0 on the second read, while the name set there outlives the third read, which has no name.
void tst_StyleBase::quizTotalTimeFollowsItsElement()
{
    QuizdrillStyle quiz;
    QSignalSpy changes(&quiz, &QuizdrillStyle::quizdrillTotalTimeChanged);
    // The style element sits inside another one, so this also covers the search from a document.
    quiz.readXML(StyleTestXml::parse(
        QStringLiteral("<DocumentSettings><QuizdrillStyle totaltime=\"90\"/></DocumentSettings>")));
    QCOMPARE(quiz.totalTime(), 90);
    QCOMPARE(changes.count(), 1);

    quiz.readXML(StyleTestXml::parse(QStringLiteral("<QuizdrillStyle name=\"timed\"/>")));
    QCOMPARE(quiz.totalTime(), 0);
    QCOMPARE(quiz.name(), QStringLiteral("timed"));
    QCOMPARE(changes.count(), 2);
    // Text that is not a number reads as 0. The time is 0 already, so the signal count stays at 2.
    quiz.readXML(StyleTestXml::parse(QStringLiteral("<QuizdrillStyle totaltime=\"soon\"/>")));
    QCOMPARE(changes.count(), 2);

    // Writes the style and reads it into a new one, which shows that the name is kept and that a
    // time of 0 comes back as 0.
    QuizdrillStyle copy;
    copy.readXML(StyleTestXml::parse(quiz.toXmlString()));
    QCOMPARE(copy.name(), QStringLiteral("timed"));
    QCOMPARE(copy.totalTime(), 0);
}

TW_TEST_GUILESS_MAIN(tst_StyleBase)
#include "tst_stylebase.moc"
