/*
 * Checks the styles for image and table captions: their default sets and macros, their XML form,
 * and which changes they announce. Each style holds a list of named sets beside its own strings
 * and number style. Sets are handed out as values, so a test changes its copy and gives it back
 * through a setter. QSignalSpy counts one signal, while SignalRecorder shows the order of several.
 * The two styles do not behave alike: a new number style reaches the sets of a TableStyle at once,
 * but not those of an ImageStyle with shared numbering off.
 */
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"
#include "tests/document/styles/SignalRecorder.h"
#include "tests/document/styles/StyleTestXml.h"
#include "tests/support/TestRegistry.h"

#include <QDomElement>
#include <QSignalSpy>
#include <QTest>

using Orvan::Document::ImageSet;
using Orvan::Document::ImageStyle;
using Orvan::Document::TableSet;
using Orvan::Document::TableStyle;
using Orvan::Util::NumberStyle;

class tst_CaptionStyles : public QObject
{
    Q_OBJECT

private slots:
    void newImageStyle();
    void roundTripKeepsSetsMacrosAndDefault();
    void readingReplacesTheSets_data();
    void readingReplacesTheSets();
    void elementWithoutFlagTurnsSharedNumberingOff();
    void emptyMacroAttributeKeepsTheMacro();
    void unsharedNumberStyleIsWrittenUnknown();
    void numberStyleReachesSets();
    void replacingSetsAnnouncesOnlyChangedOnes();
    void shorterSetListAnnouncesLostIndexes();
    void tableSetByName();
};

void tst_CaptionStyles::newImageStyle()
{
    ImageStyle style;
    QCOMPARE(style.imageSetNames(), (QStringList{"figure", "diagram", "image", "photo", "plate", "map", "chart"}));
    QCOMPARE(style.defaultImageSetName(), QStringLiteral("figure"));
    QCOMPARE(style.imageSet(0).string(Orvan::Document::CaptionSet::InTextBeginPlural), QStringLiteral("Figs."));
    QCOMPARE(style.string(Orvan::Document::ImageInListMacro),
             QStringLiteral("%imageset% %index%: <i>%caption%</i> (%ref%)"));
    QCOMPARE(style.numberStyle(), 0);
    QCOMPARE(TableStyle().string(Orvan::Document::TableInCaptionMacro),
             QStringLiteral("%tableset% %index%: %caption%"));
    QCOMPARE(TableStyle().defaultTableSetName(), QStringLiteral("table"));
    // Index 99 is beyond the seven sets: reading it gives a set without a name, and removing it
    // changes nothing.
    QCOMPARE(style.imageSet(99).name(), QString());
    style.removeImageSet(99);
    QCOMPARE(style.imageSetCount(), 7);
}

void tst_CaptionStyles::roundTripKeepsSetsMacrosAndDefault()
{
    ImageStyle style;
    // Shared numbering goes off first, so that the photo set can have a number style of its own.
    style.setSameNumberStyles(false);
    ImageSet photo = style.imageSet(3);
    photo.setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    style.setImageSet(3, photo);
    style.setDefaultImageSetName(QStringLiteral("diagram"));
    style.setString(Orvan::Document::ImageInTextConcat, QStringLiteral("; "));
    const QString xml = style.toXmlString();
    // The order of the attributes is part of the expected format, so a newly written attribute
    // needs its place in this list.
    QCOMPARE(StyleTestXml::attributeOrder(xml, QStringLiteral("ImageStyle")),
             (QStringList{"version", "name", "description", "samenumberstyle", "numberstyle", "defaultimageset",
                          "intextdirectmacro", "intextindirectmacro", "inlistmacro", "incaptionmacro",
                          "incaptionemptymacro", "intextconcat", "intextlastconcat"}));

    ImageStyle copy;
    copy.readXML(StyleTestXml::parse(xml));
    QCOMPARE(copy.imageSetNames(), style.imageSetNames());
    QCOMPARE(copy.imageSet(3), style.imageSet(3));
    QCOMPARE(copy.imageSet(3).numberStyle(), int(Orvan::Util::NumberStyleRomanLower));
    QCOMPARE(copy.strings(), style.strings());
    QCOMPARE(copy.defaultImageSetName(), QStringLiteral("diagram"));
    QVERIFY(!copy.sameNumberStyles());
}

void tst_CaptionStyles::readingReplacesTheSets_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("defaultName");
    const QString set = QStringLiteral("<ImageSet name=\"%1\" intitle=\"T\"/>");
    // Without any set in the element the seven built-in ones still go, and the default name ends
    // up empty although the element names diagram.
    QTest::newRow("no sets") << QString() << QStringList() << QString();
    // The stored default, diagram, is not among the sets read, so the first one, sketch, takes its
    // place.
    QTest::newRow("identical sets become one") << set.arg("sketch") + set.arg("sketch") << QStringList{"sketch"}
                                               << "sketch";
    // Here diagram exists, so it is the default even though it comes second.
    QTest::newRow("stored default read") << set.arg("sketch") + set.arg("diagram")
                                         << QStringList{"sketch", "diagram"} << "diagram";
}

void tst_CaptionStyles::readingReplacesTheSets()
{
    QFETCH(QString, children);
    QFETCH(QStringList, names);
    QFETCH(QString, defaultName);
    ImageStyle style;
    QSignalSpy sets(&style, &ImageStyle::imageSetChanged);
    style.readXML(StyleTestXml::parse(
        QStringLiteral("<ImageStyle samenumberstyle=\"false\" defaultimageset=\"diagram\">%1</ImageStyle>")
            .arg(children)));
    QCOMPARE(style.imageSetNames(), names);
    QCOMPARE(style.defaultImageSetName(), defaultName);
    // Reading swaps the whole list without sending this signal, unlike setImageSets().
    QCOMPARE(sets.count(), 0);
}

void tst_CaptionStyles::elementWithoutFlagTurnsSharedNumberingOff()
{
    ImageStyle style;
    QSignalSpy flags(&style, &ImageStyle::sameNumberStylesChanged);
    // The missing samenumberstyle attribute counts as false instead of leaving the flag as it was;
    // a new style has it on, hence exactly one signal.
    style.readXML(StyleTestXml::parse(QStringLiteral("<ImageStyle numberstyle=\"alphaupper\"/>")));
    QVERIFY(!style.sameNumberStyles());
    QCOMPARE(flags.count(), 1);
    // This 5 does not come from alphaupper: with shared numbering off a style reports 5 whatever
    // its sets use, as the untouched style in unsharedNumberStyleIsWrittenUnknown() does.
    QCOMPARE(style.numberStyle(), 5);
}

void tst_CaptionStyles::emptyMacroAttributeKeepsTheMacro()
{
    ImageStyle style;
    const QString before = style.string(Orvan::Document::ImageInCaptionMacro);
    // An empty macro attribute leaves the old macro in place, while a filled one replaces it, with
    // its blanks kept.
    style.readXML(StyleTestXml::parse(
        QStringLiteral("<ImageStyle incaptionmacro=\"\" intextconcat=\" / \"><ImageSet name=\"x\"/></ImageStyle>")));
    QCOMPARE(style.string(Orvan::Document::ImageInCaptionMacro), before);
    QCOMPARE(style.string(Orvan::Document::ImageInTextConcat), QStringLiteral(" / "));
}

void tst_CaptionStyles::unsharedNumberStyleIsWrittenUnknown()
{
    ImageStyle style;
    style.setSameNumberStyles(false);
    QCOMPARE(style.numberStyle(), 5);
    const QDomElement root = StyleTestXml::parse(style.toXmlString()).documentElement();
    // The style itself has no single number style to write now, so each set carries its own,
    // arabic for the first.
    QCOMPARE(root.attribute(QStringLiteral("numberstyle")), QStringLiteral("unknown"));
    QCOMPARE(root.firstChildElement(QStringLiteral("ImageSet")).attribute(QStringLiteral("numberstyle")),
             QStringLiteral("arabic"));
}

void tst_CaptionStyles::numberStyleReachesSets()
{
    ImageStyle images;
    images.setSameNumberStyles(false);
    QSignalSpy imageSets(&images, &ImageStyle::imageSetChanged);
    // With shared numbering off an ImageStyle only remembers the value: no set changes and no
    // signal for a set is sent. The value shows once sharing is turned on again.
    images.setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    QCOMPARE(imageSets.count(), 0);
    QCOMPARE(images.imageSet(0).numberStyle(), 0);
    images.setSameNumberStyles(true);
    QCOMPARE(images.numberStyle(), int(Orvan::Util::NumberStyleRomanLower));

    TableStyle tables;
    tables.setSameNumberStyles(false);
    // Created after the flag is changed, so that the list below holds only what setNumberStyle()
    // sends.
    SignalRecorder recorder(&tables);
    tables.setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    // The style announces itself first, then each of its four sets, even though shared numbering
    // is off.
    QCOMPARE(recorder.names,
             (QStringList{"numberStyleChanged", "tableSetChanged", "tableSetChanged", "tableSetChanged",
                          "tableSetChanged"}));
    QCOMPARE(tables.tableSet(3).numberStyle(), int(Orvan::Util::NumberStyleRomanLower));
    recorder.clear();
    // Setting the same value a second time must send nothing at all.
    tables.setNumberStyle(Orvan::Util::NumberStyleRomanLower);
    QVERIFY(recorder.names.isEmpty());
}

void tst_CaptionStyles::replacingSetsAnnouncesOnlyChangedOnes()
{
    ImageStyle style;
    QList<ImageSet> sets = style.imageSets();
    sets[4].setDescription(QStringLiteral("engraving"));
    QSignalSpy changes(&style, &ImageStyle::imageSetChanged);
    style.setImageSets(sets);
    // The new list is compared with the old one index by index; the six equal sets stay silent and
    // only index 4 is announced.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 4);
    QCOMPARE(style.imageSet(4).description(), QStringLiteral("engraving"));
}

void tst_CaptionStyles::shorterSetListAnnouncesLostIndexes()
{
    ImageStyle style;
    QList<ImageSet> sets = style.imageSets().mid(0, 2);
    QSignalSpy changes(&style, &ImageStyle::imageSetChanged);
    style.setImageSets(sets);
    QCOMPARE(style.imageSetCount(), 2);
    // Going from seven sets to two sends 7 signals, not just 5 for the lost indexes, so a change
    // of length is not as sparing as the replacement of equal length above.
    QCOMPARE(changes.count(), 7);
}

void tst_CaptionStyles::tableSetByName()
{
    TableStyle style;
    TableSet list = style.tableSet(1);
    list.setDescription(QStringLiteral("bullets"));
    list.setString(Orvan::Document::CaptionSet::InTitle, QStringLiteral("Bullet list"));
    QSignalSpy changes(&style, &TableStyle::tableSetChanged);
    // No index is given: the set is found by its name, so the one at index 1 is replaced and the
    // count stays 4.
    style.setTableSet(list);
    QCOMPARE(style.tableSetCount(), 4);
    QCOMPARE(style.tableSet(1).string(Orvan::Document::CaptionSet::InTitle), QStringLiteral("Bullet list"));
    QCOMPARE(changes.count(), 1);

    TableSet matrix(QStringLiteral("matrix"), QString(), QVector<QString>(6, QStringLiteral("Matrix")), 2);
    // No set has this name yet, so it is appended and announced with its new index, 4, right
    // behind the old indexes 0 to 3.
    style.setTableSet(matrix);
    QCOMPARE(style.tableSetNames().last(), QStringLiteral("matrix"));
    QCOMPARE(changes.last().at(0).toInt(), 4);
}

TW_TEST_MAIN(tst_CaptionStyles)
#include "tst_captionstyles.moc"
