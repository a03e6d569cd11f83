/*
 * Checks the defaults of BibStyle, its way to XML and back, copying, and the signals its macro
 * setters send. Most tests turn a style into text with toXmlString() or write a small fixture,
 * parse it with StyleTestXml and then look at the attributes or hand the document to readXML().
 * Each test builds its own styles, so the tests do not depend on their order.
 */
#include "document/styles/BibStyle.h"
#include "references/model/BibUtils.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::BibRefLib::BibUtils;
using Orvan::Document::BibMacroForType;
using Orvan::Document::BibStyle;

class tst_BibStyle : public QObject
{
    Q_OBJECT

private slots:
    void newStyleWritesItsDefaults_data();
    void newStyleWritesItsDefaults();
    void roundTripKeepsValuesAndMacroMaps();
    void sharedTypeIsWrittenTwiceUnderItsFirstKey();
    void laterAttributesAreReadOnlyWhenPresent();
    void macroChildren_data();
    void macroChildren();
    void macroSettersAnnounceChanges();
    void typeWithoutMacro();
    void copyTakesEveryValue();
};

void tst_BibStyle::newStyleWritesItsDefaults_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::newRow("order") << "listsortedby" << "index";
    QTest::newRow("citation style") << "refstyle" << "indexed";
    QTest::newRow("names in text") << "authoralgorithm" << "lastnameifnotuniqueinitials";
    QTest::newRow("names in list") << "authorinlistalgorithm" << "lastnameinitials";
    QTest::newRow("authors in text") << "maxnoauthorsinid" << "3";
    QTest::newRow("authors in list") << "maxnoauthorsinlist" << "0";
    QTest::newRow("sort authors") << "sortauthorsinref" << "true";
    QTest::newRow("indent") << "inlistindent" << "40";
    QTest::newRow("quote") << "intextquotestyle" << "<i>\"%quote%\"</i>";
    QTest::newRow("and, direct") << "andauthordirect" << " and ";
}

void tst_BibStyle::newStyleWritesItsDefaults()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    BibStyle style;
    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    // Version and description are checked again in each row; only the fetched attribute differs.
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.4.0"));
    QCOMPARE(root.attribute(QStringLiteral("description")), QStringLiteral("Default indexed style"));
    QCOMPARE(root.attribute(attribute), text);
}

void tst_BibStyle::roundTripKeepsValuesAndMacroMaps()
{
    BibStyle style;
    style.setMaxNoAuthorsInList(6);
    // Set by its key here, the citation style is read back below as a number: harvard is 2.
    style.setRefStyle(QStringLiteral("harvard"));
    style.setListTextMacroForType(QStringLiteral("book"), QStringLiteral("%title% by %author%"));
    style.setCaptionStyleForType(QStringLiteral("artwork"), QStringLiteral("%caption% [%ref%]"));
    BibStyle copy;
    copy.readXML(StyleTestXml::parse(style.toXmlString()));
    QCOMPARE(copy.maxNoAuthorsInList(), 6);
    QCOMPARE(copy.refStyle(), 2);
    QCOMPARE(copy.listTextMacroForTypes(), style.listTextMacroForTypes());
    QCOMPARE(copy.captionStyleForTypes(), style.captionStyleForTypes());
    // Comparing the whole text also covers the values that are not checked one by one above.
    QCOMPARE(copy.toXmlString(), style.toXmlString());
}

void tst_BibStyle::sharedTypeIsWrittenTwiceUnderItsFirstKey()
{
    BibStyle style;
    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    int filmStills = 0;
    int films = 0;
    // Both steps of the loop name the tag, so the caption elements among the children are passed
    // over.
    for (QDomElement child = root.firstChildElement(QStringLiteral("BibStyleListText")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("BibStyleListText"))) {
        // The comparison gives a bool, which adds 1 for a match and 0 otherwise.
        filmStills += child.attribute(QStringLiteral("reftype")) == QLatin1String("filmstill");
        films += child.attribute(QStringLiteral("reftype")) == QLatin1String("film");
    }
    QCOMPARE(filmStills, 2);
    QCOMPARE(films, 0);
    // Captions follow the same rule: one element for each entry of refTypes(), with repeated types
    // not merged.
    QCOMPARE(StyleTestXml::childTags(root).count(QStringLiteral("BibStyleCaption")), BibUtils::refTypes().size());
}

void tst_BibStyle::laterAttributesAreReadOnlyWhenPresent()
{
    BibStyle style;
    // The element read next names only the sort order, so this 6 must survive the reading, and the
    // indent must still be 40.
    style.setAuthorNameAlgorithm(6);
    style.readXML(StyleTestXml::parse(QStringLiteral("<BibStyle listsortedby=\"authoryear\"/>")));
    QCOMPARE(style.authorNameAlgorithm(), 6);
    QCOMPARE(style.inListIndent(), 40);
    QCOMPARE(style.refStyle(), 0);
    // The key authoryear, the one attribute present, is read as 2.
    QCOMPARE(style.sortOrder(), 2);
    QCOMPARE(style.bibTitle(), QString());
}

void tst_BibStyle::macroChildren_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("changesBook");
    QTest::addColumn<QString>("bookMacro");
    QTest::newRow("lower-case tag") << "<bibstylelisttext reftype=\"book\" style=\"B\"/>" << true << "B";
    // A missing style attribute is not skipped: it sets the macro of book to empty.
    QTest::newRow("empty macro") << "<BibStyleListText reftype=\"book\"/>" << true << "";
    // With changesBook false the bookMacro column is not used; the whole list is compared instead.
    QTest::newRow("unknown type") << "<BibStyleListText reftype=\"novel\" style=\"N\"/>" << false << "";
}

void tst_BibStyle::macroChildren()
{
    QFETCH(QString, child);
    QFETCH(bool, changesBook);
    QFETCH(QString, bookMacro);
    BibStyle style;
    // Taken before reading, so that the row with an unknown type can show that no entry changed,
    // not just the one for book.
    const QList<BibMacroForType> before = style.listTextMacroForTypes();
    style.readXML(StyleTestXml::parse(QStringLiteral("<BibStyle>%1</BibStyle>").arg(child)));
    if (changesBook)
        QCOMPARE(style.listTextMacroForType(BibUtils::refTypeFromKey(QStringLiteral("book"))).macro, bookMacro);
    else
        QCOMPARE(style.listTextMacroForTypes(), before);
}

void tst_BibStyle::macroSettersAnnounceChanges()
{
    BibStyle style;
    QSignalSpy lists(&style, &BibStyle::listTextStyleForTypeChanged);
    QSignalSpy captions(&style, &BibStyle::captionMacroForTypeChanged);
    // Three calls that must stay silent: an unknown key, type 0, which has no entry, and a macro
    // equal to the one already held.
    style.setListTextMacroForType(QStringLiteral("novel"), QStringLiteral("x"));
    style.setListTextMacroForType(0, QStringLiteral("x"));
    style.setListTextMacroForType(style.listTextMacroForType(1));
    QCOMPARE(lists.count(), 0);
    style.setListTextMacroForType(BibMacroForType(1, QStringLiteral("%title%")));
    QCOMPARE(lists.count(), 1);
    // The signal carries the type whose macro changed, here 1.
    QCOMPARE(lists.at(0).at(0).toInt(), 1);
    // A list is announced entry by entry, so two changed types give two signals rather than one
    // for the whole list.
    style.setCaptionStyleForTypes({BibMacroForType(2, QStringLiteral("a")), BibMacroForType(3, QStringLiteral("b"))});
    QCOMPARE(captions.count(), 2);
}

void tst_BibStyle::typeWithoutMacro()
{
    BibStyle style;
    // Type 0 has no entry: its macro is empty and it names no type.
    const BibMacroForType none = style.listTextMacroForType(0);
    QCOMPARE(none.refType, 0);
    QVERIFY(none.macro.isEmpty());
    // Counted after the lookup, so an entry added merely by asking for type 0 would show here.
    QCOMPARE(style.listTextMacroForTypes().size(), 23);
}

void tst_BibStyle::copyTakesEveryValue()
{
    BibStyle source;
    source.setMaxNoAuthorsInList(5);
    source.setEtalAuthorString(QStringLiteral(" u.a."));
    // Caption macros can be set by type number, as here, or by key, as in the round trip test.
    source.setCaptionStyleForType(4, QStringLiteral("%caption%"));
    BibStyle copy;
    // The spy watches the copy, not the source, and must exist before copyFrom() to catch the
    // signal with the new value 5.
    QSignalSpy authors(&copy, &BibStyle::maxNoAuthorsInListChanged);
    copy.copyFrom(&source);
    QCOMPARE(authors.count(), 1);
    QCOMPARE(authors.at(0).at(0).toInt(), 5);
    QCOMPARE(copy.toXmlString(), source.toXmlString());
}

TW_TEST_MAIN(tst_BibStyle)
#include "tst_bibstyle.moc"
