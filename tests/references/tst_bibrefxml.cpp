/*
 * Checks the XML form of a reference: a BibRef element with a reftype attribute and RefField
 * children for its fields. toXml runs writeXml into a string, and fromXml parses such a string
 * into a new BibRefStruct, so a test can compare the raw text, the listed elements or the whole
 * structure. Names and ids are matched through the key tables of BibUtils. The tests share no
 * state and can run in any order.
 */
#include "references/model/BibRefStruct.h"
#include "richtext/TextForms.h"
#include "tests/support/TestRegistry.h"

#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QTest>

using Orvan::BibRefLib::BibRefStruct;
using Orvan::BibRefLib::BibUtils;

namespace {

// Lets the tests name fields by key. A misspelled key gives 0, which fromXml treats as no field.
int xmlFieldId(const char *key)
{
    return BibUtils::fieldTypeFromKey(QLatin1String(key));
}

// No document start is written here, so the result is a bare fragment that exactForm can compare
// from its first character.
QString toXml(const BibRefStruct &ref)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    ref.writeXml(&writer);
    return xml;
}

// One field as it stood in the XML, before conversion to a typed value, so that tests can check
// order, type names and written text.
struct FieldElement
{
    QString name;
    QString type;
    QString value;
};

// Reads the element back the way the document and table readers do.
BibRefStruct fromXml(const QString &xml, QString *refTypeKey = nullptr,
                     QList<FieldElement> *elements = nullptr)
{
    BibRefStruct ref;
    QXmlStreamReader reader(xml);
    // After BibRef the reader goes one level down, then from sibling to sibling. The call returns
    // false at the end tag of the enclosing element, so each field has to be read to its own end
    // tag below, or the loop would stop after the first one.
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("BibRef")) {
            if (refTypeKey)
                *refTypeKey = reader.attributes().value(QLatin1String("reftype")).toString();
            ref.setRefType(BibUtils::refTypeFromKey(
                reader.attributes().value(QLatin1String("reftype")).toString()));
            continue;
        }
        // Taken before the reader moves on, since readElementText leaves the start tag that these
        // belong to.
        const QXmlStreamAttributes attributes = reader.attributes();
        FieldElement element{attributes.value(QLatin1String("name")).toString(),
                             attributes.value(QLatin1String("type")).toString(),
                             attributes.value(QLatin1String("value")).toString()};
        QVariant value;
        // A ComplexVariant carries its value as element text. Other types have it in the value
        // attribute and are converted by type name.
        if (element.type.compare(QLatin1String("ComplexVariant"), Qt::CaseInsensitive) == 0) {
            element.value = reader.readElementText();
            value = Orvan::UIUtil::variantFromString(element.value);
        } else {
            value = element.value;
            value.convert(Orvan::UIUtil::variantTypeFromName(element.type));
            reader.skipCurrentElement();
        }
        if (elements)
            elements->append(element);
        // A name without an id gives 0 and sets no field, though it is already listed in elements.
        const int id = BibUtils::fieldTypeFromKey(element.name);
        if (id != 0)
            ref.setField(id, value, true);
    }
    return ref;
}

} // namespace

class tst_BibRefXml : public QObject
{
    Q_OBJECT

private slots:
    void exactForm();
    void fieldsInIdOrderAndReadBack();
    void refTypeKeys_data();
    void refTypeKeys();
    void invalidDateIsLeftOut();
    void complexValue();
    void nullWriter();
};

// The year is set first and still comes out after the author, and the ampersand is escaped. arg
// replaces both %1 marks with the same type name.
void tst_BibRefXml::exactForm()
{
    BibRefStruct ref;
    ref.setRefType(1);
    ref.setFieldFromText(xmlFieldId("year"), QStringLiteral("2001"), true);
    ref.setFieldFromText(xmlFieldId("author"), QStringLiteral("Smith & Co"), true);
    const QString type = Orvan::UIUtil::variantTypeToName(QMetaType::QString);
    QCOMPARE(toXml(ref),
             QStringLiteral("<BibRef reftype=\"article\">"
                            "<RefField name=\"author\" type=\"%1\" value=\"Smith &amp; Co\"/>"
                            "<RefField name=\"year\" type=\"%1\" value=\"2001\"/>"
                            "</BibRef>")
                 .arg(type));
}

void tst_BibRefXml::fieldsInIdOrderAndReadBack()
{
    BibRefStruct ref;
    ref.setRefType(14);
    // Set out of id order on purpose.
    ref.setFieldFromText(xmlFieldId("year"), QStringLiteral("2001"), true);
    ref.setFieldFromText(xmlFieldId("url"), QStringLiteral("https://example.org/a?b=c&d"), true);
    ref.setFieldFromText(xmlFieldId("accessdate"), QStringLiteral("Thu Mar 4 2021"), true);
    ref.setFieldFromText(xmlFieldId("author"), QStringLiteral("Smith, J.; \"Doe\" <x>"), true);
    ref.setFieldFromText(xmlFieldId("id"), QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"), true);

    QString refTypeKey;
    QList<FieldElement> elements;
    const BibRefStruct back = fromXml(toXml(ref), &refTypeKey, &elements);
    QCOMPARE(refTypeKey, QStringLiteral("webpage"));
    QStringList names;
    for (const FieldElement &element : elements)
        names.append(element.name);
    QCOMPARE(names, (QStringList{"id", "author", "year", "url", "accessdate"}));
    QCOMPARE(elements.at(0).value, QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"));
    // The text given as Thu Mar 4 2021 is held as a date and written in ISO form.
    QCOMPARE(elements.at(4).value, QStringLiteral("2021-03-04"));
    QCOMPARE(elements.at(4).type, Orvan::UIUtil::variantTypeToName(QMetaType::QDate));
    QCOMPARE(back, ref);
}

void tst_BibRefXml::refTypeKeys_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("readBack");

    QTest::newRow("film still") << 19 << "filmstill" << 19;
    QTest::newRow("none") << 0 << "" << 0;
    QTest::newRow("unknown id") << 23 << "" << 0;
}

void tst_BibRefXml::refTypeKeys()
{
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(int, readBack);

    BibRefStruct ref;
    ref.setRefType(type);
    QString written;
    const BibRefStruct back = fromXml(toXml(ref), &written);
    // A missing attribute would also read back as an empty key, so its presence is checked
    // separately for types 0 and 23.
    QVERIFY(toXml(ref).contains(QStringLiteral("reftype=\"")));
    QCOMPARE(written, key);
    QCOMPARE(back.refType(), readBack);

    // A stored "film" reads as the same type, and is written back as "filmstill".
    QCOMPARE(fromXml(QStringLiteral("<BibRef reftype=\"film\"/>")).refType(), 19);
}

// The field exists once set, yet nothing is written for it: this ISO text gives no valid date
// here, while Thu Mar 4 2021 does in fieldsInIdOrderAndReadBack. The title shows that other fields
// are still written.
void tst_BibRefXml::invalidDateIsLeftOut()
{
    BibRefStruct ref;
    ref.setFieldFromText(xmlFieldId("accessdate"), QStringLiteral("2021-03-04"), true);
    ref.setFieldFromText(xmlFieldId("title"), QStringLiteral("Trees"), true);
    QVERIFY(ref.hasField(xmlFieldId("accessdate")));
    const QString xml = toXml(ref);
    QVERIFY(!xml.contains(QStringLiteral("accessdate")));
    QVERIFY(xml.contains(QStringLiteral("Trees")));
}

// A list of two strings goes out as CDATA text and must come back as the same list through
// variantFromString.
void tst_BibRefXml::complexValue()
{
    BibRefStruct ref;
    const QStringList pages{QStringLiteral("1-4"), QStringLiteral("9")};
    ref.setField(xmlFieldId("pages"), pages, true);
    const QString xml = toXml(ref);
    QVERIFY(xml.contains(QStringLiteral("type=\"ComplexVariant\"")));
    QVERIFY(xml.contains(QStringLiteral("<![CDATA[")));
    QCOMPARE(fromXml(xml).field(xmlFieldId("pages")).toStringList(), pages);
}

// There is nothing to compare: the test passes if the call returns.
void tst_BibRefXml::nullWriter()
{
    BibRefStruct ref;
    ref.setFieldFromText(xmlFieldId("title"), QStringLiteral("Trees"), true);
    ref.writeXml(nullptr);
}

// The Q_OBJECT class is declared in a source file, so the moc output has to be included after it.
TW_TEST_GUILESS_MAIN(tst_BibRefXml)
#include "tst_bibrefxml.moc"
