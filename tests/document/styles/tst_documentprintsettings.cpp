/*
 * Checks how the print settings of a document hold, announce, store and read back margins, unit,
 * paper size and orientation. The setters are watched through signal spies, while the XML tests
 * send values through fromXmlString() or readXML() and compare the getters or the written
 * attributes. No test shares state with another: a test makes its own settings object or calls the
 * static name lookups.
 */
#include "document/styles/DocumentPrintSettings.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using Orvan::Document::DocumentPrintSettings;
using Orvan::UIUtil::PrinterEnums;
using Orvan::UIUtil::UnitsEnums;

class tst_DocumentPrintSettings : public QObject
{
    Q_OBJECT

private slots:
    void unchangedValueLeavesEverythingAlone();
    void changeAnnouncesAndMarksDirty();
    void emptyElementReadsEmptyTexts();
    void attributeTexts_data();
    void attributeTexts();
    void readsOnlyDirectChildren();
    void acceptsVersionOne_data();
    void acceptsVersionOne();
    void roundTripThroughTheSnapshotText();
    void paperSizeIsStoredUntranslated_data();
    void paperSizeIsStoredUntranslated();
    void storedNamesAreQtsEnglishNames();
};

void tst_DocumentPrintSettings::unchangedValueLeavesEverythingAlone()
{
    DocumentPrintSettings settings;
    QSignalSpy dirty(&settings, &DocumentPrintSettings::dirtyChanged);
    QSignalSpy margins(&settings, &DocumentPrintSettings::marginLeftChanged);
    // These are the values a new object starts with, so each setter finds its value already there
    // and must neither emit nor touch the dirty flag. If a default changes, the literals here have
    // to follow.
    settings.setMarginLeft(2.0);
    settings.setPaperSize(QPageSize::A4);
    settings.setPageOrientation(PrinterEnums::Portrait);
    QCOMPARE(margins.count(), 0);
    QCOMPARE(dirty.count(), 0);
    QVERIFY(!settings.isDirty());
}

void tst_DocumentPrintSettings::changeAnnouncesAndMarksDirty()
{
    DocumentPrintSettings settings;
    QSignalSpy dirty(&settings, &DocumentPrintSettings::dirtyChanged);
    QSignalSpy margins(&settings, &DocumentPrintSettings::marginTopChanged);
    settings.setMarginTop(1.25);
    settings.setPrintUnitMeasure(UnitsEnums::Inch);
    QCOMPARE(margins.count(), 1);
    QCOMPARE(margins.at(0).at(0).toDouble(), 1.25);
    // Two setters changed something, yet dirtyChanged comes once: the flag turned with the margin
    // and was already set when the unit changed.
    QCOMPARE(dirty.count(), 1);
    QVERIFY(settings.isDirty());

    // A margin that is no number never compares equal, so it is always taken.
    settings.setMarginTop(std::nan(""));
    settings.setMarginTop(std::nan(""));
    QCOMPARE(margins.count(), 3);
}

void tst_DocumentPrintSettings::emptyElementReadsEmptyTexts()
{
    DocumentPrintSettings settings;
    settings.readXML(StyleTestXml::parse(QStringLiteral("<Root><PrintSettings/></Root>")).documentElement());
    // A missing attribute reads as an empty text and replaces the default; it is not skipped. The
    // left margin goes from 2.0 to 0.0, and the paper size from A4 to 118, the id that
    // paperSizeFromStoredName() gives for a name it does not know.
    QCOMPARE(settings.marginRight(), 0.0);
    QCOMPARE(settings.marginLeft(), 0.0);
    QCOMPARE(settings.marginTop(), 0.0);
    QCOMPARE(settings.marginBottom(), 0.0);
    QCOMPARE(settings.printUnitMeasure(), UnitsEnums::Invalid);
    QCOMPARE(int(settings.paperSize()), 118);
    QCOMPARE(settings.pageOrientation(), PrinterEnums::Portrait);
}

void tst_DocumentPrintSettings::attributeTexts_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    QTest::newRow("fraction") << "marginright" << "1.5" << "1.5";
    QTest::newRow("whole number") << "marginright" << "2.0" << "2";
    QTest::newRow("orientation in capitals") << "orientation" << "LandScape" << "landscape";
    // The orientation above is matched despite its capitals, but the unit is not: "CM" is not
    // recognised and is written back as the invalid unit.
    QTest::newRow("unit in capitals") << "unit" << "CM" << "invalid";
    QTest::newRow("inch") << "unit" << "inch" << "inch";
    QTest::newRow("Letter") << "papersize" << "Letter / ANSI A" << "Letter / ANSI A";
    // A paper size stored under Qt's key is found too, but writing turns it into the name, so the
    // key form is gone after one read and write.
    QTest::newRow("page size key") << "papersize" << "Executive.7.5x10in" << "Executive (7.5 x 10 in)";
}

void tst_DocumentPrintSettings::attributeTexts()
{
    QFETCH(QString, attribute);
    QFETCH(QString, stored);
    QFETCH(QString, written);
    DocumentPrintSettings settings;
    settings.fromXmlString(QStringLiteral("<PrintSettings %1=\"%2\"/>").arg(attribute, stored));
    const QDomElement element = StyleTestXml::parse(settings.toXmlString()).documentElement();
    QCOMPARE(element.attribute(attribute), written);
}

void tst_DocumentPrintSettings::readsOnlyDirectChildren()
{
    const QDomDocument document = StyleTestXml::parse(
        QStringLiteral("<Root><PrintSettings marginleft=\"3\"/><Box><PrintSettings marginleft=\"7\"/></Box></Root>"));
    DocumentPrintSettings settings;
    // readXML() expects the parent. Here it gets the PrintSettings element itself, which has no
    // such child, so nothing is read and the default of 2.0 stays. From the root it takes the
    // direct child's 3, not the 7 inside Box.
    settings.readXML(document.documentElement().firstChildElement());
    QCOMPARE(settings.marginLeft(), 2.0);
    settings.readXML(document.documentElement());
    QCOMPARE(settings.marginLeft(), 3.0);
}

void tst_DocumentPrintSettings::acceptsVersionOne_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("accepted");
    // The major number decides: 1.7.3 passes and 2.0.0 does not. An element without a version is
    // refused.
    QTest::newRow("1.7.3") << "<PrintSettings version=\"1.7.3\"/>" << true;
    QTest::newRow("lower case tag") << "<printsettings version=\"1.0.0\"/>" << true;
    QTest::newRow("major 2") << "<PrintSettings version=\"2.0.0\"/>" << false;
    QTest::newRow("no version") << "<PrintSettings/>" << false;
    QTest::newRow("other element") << "<PageSetup version=\"1.0.0\"/>" << false;
}

void tst_DocumentPrintSettings::acceptsVersionOne()
{
    QFETCH(QString, xml);
    QFETCH(bool, accepted);
    DocumentPrintSettings settings;
    QCOMPARE(settings.accepts(StyleTestXml::parse(xml).documentElement()), accepted);
}

void tst_DocumentPrintSettings::roundTripThroughTheSnapshotText()
{
    DocumentPrintSettings settings;
    settings.setMarginRight(0.75);
    settings.setMarginBottom(3.5);
    settings.setPrintUnitMeasure(UnitsEnums::Inch);
    settings.setPaperSize(QPageSize::Legal);
    settings.setPageOrientation(PrinterEnums::Landscape);
    const QString xml = settings.toXmlString();
    // The order of the attributes is part of the stored form, so a reordering in the writer fails
    // here even though it would read back the same.
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("PrintSettings")),
             (QStringList{"version", "marginright", "marginleft", "margintop", "marginbottom", "unit", "papersize",
                          "orientation"}));

    DocumentPrintSettings copy;
    QSignalSpy sizes(&copy, &DocumentPrintSettings::paperSizeChanged);
    copy.fromXmlString(xml);
    QCOMPARE(copy.marginRight(), 0.75);
    // Left at its default, yet it must be written: a missing attribute would read as 0.0, not 2.0.
    QCOMPARE(copy.marginLeft(), 2.0);
    QCOMPARE(copy.marginBottom(), 3.5);
    QCOMPARE(copy.printUnitMeasure(), UnitsEnums::Inch);
    QCOMPARE(copy.paperSize(), QPageSize::Legal);
    QCOMPARE(copy.pageOrientation(), PrinterEnums::Landscape);
    QCOMPARE(sizes.count(), 1);

    // The tag is not closed, so the text does not parse. The settings must stay as they were and
    // take neither the 9 nor empty values.
    copy.fromXmlString(QStringLiteral("<PrintSettings marginright=\"9\""));
    QCOMPARE(copy.marginRight(), 0.75);
}

void tst_DocumentPrintSettings::paperSizeIsStoredUntranslated_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("A4") << int(QPageSize::A4) << "A4";
    // "B5" is the name of one size and the key of another, so the lookup has to prefer names to
    // keys. The other way round, ISO B5 would be stored as "B5" and come back as JIS B5.
    QTest::newRow("ISO B5, whose name is JIS B5's key") << int(QPageSize::B5) << "B5";
    QTest::newRow("JIS B5") << int(QPageSize::JisB5) << "JIS B5";
    QTest::newRow("Letter") << int(QPageSize::Letter) << "Letter / ANSI A";
    QTest::newRow("last") << int(QPageSize::EnvelopePrc10) << "Envelope PRC 10";
}

void tst_DocumentPrintSettings::paperSizeIsStoredUntranslated()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(DocumentPrintSettings::storedPaperSizeName(QPageSize::PageSizeId(id)), name);
    QCOMPARE(int(DocumentPrintSettings::paperSizeFromStoredName(name)), id);
}

void tst_DocumentPrintSettings::storedNamesAreQtsEnglishNames()
{
    // No translator is installed here, so Qt's names are the English source texts.
    for (int id = 0; id < 118; ++id) {
        const auto size = QPageSize::PageSizeId(id);
        QCOMPARE(DocumentPrintSettings::storedPaperSizeName(size), QPageSize::name(size));
    }
    QCOMPARE(int(DocumentPrintSettings::paperSizeFromStoredName(QStringLiteral("nonsense"))), 118);
    QCOMPARE(int(DocumentPrintSettings::paperSizeFromStoredName(QString())), 118);
}

TW_TEST_GUILESS_MAIN(tst_DocumentPrintSettings)
#include "tst_documentprintsettings.moc"
