/*
 * Tests the shared logic of PrintSettings: turning names into enum values and back, listing paper
 * sizes, tracking changes, and copying a page layout to and from a paged device. The class leaves
 * storage to its subclasses, so a small one here keeps the values in plain members. A QPdfWriter
 * on a memory buffer plays the device, so no printer is needed. Enum values pass through the data
 * tables as int and are cast back inside the tests.
 */
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "framework/print/PrintSettings.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <cmath>

using Orvan::UIUtil::PrintSettings;
using Orvan::UIUtil::PrinterEnums;
using Orvan::UIUtil::UnitsEnums;

namespace {

// Holds the values the way a document's print settings do: a setter stores only a
// changed value, then announces it and marks the settings dirty.
class PrintTestSettings : public PrintSettings
{
public:
    // The members are the only copy of the values, so there is nothing to bring up to date.
    void synchronize() override {}
    double marginRight() const override { return m_right; }
    double marginLeft() const override { return m_left; }
    double marginTop() const override { return m_top; }
    double marginBottom() const override { return m_bottom; }
    UnitsEnums::UnitMeasure printUnitMeasure() const override { return m_unit; }
    QPageSize::PageSizeId paperSize() const override { return m_paper; }
    PrinterEnums::PageOrientation pageOrientation() const override { return m_orientation; }

    void setMarginRight(double d) override { change(m_right, d, &PrintSettings::marginRightChanged); }
    void setMarginLeft(double d) override { change(m_left, d, &PrintSettings::marginLeftChanged); }
    void setMarginTop(double d) override { change(m_top, d, &PrintSettings::marginTopChanged); }
    void setMarginBottom(double d) override { change(m_bottom, d, &PrintSettings::marginBottomChanged); }
    void setPrintUnitMeasure(UnitsEnums::UnitMeasure u) override
    {
        change(m_unit, u, &PrintSettings::printUnitMeasureChanged);
    }
    void setPaperSize(QPageSize::PageSizeId id) override { change(m_paper, id, &PrintSettings::paperSizeChanged); }
    void setPageOrientation(PrinterEnums::PageOrientation o) override
    {
        change(m_orientation, o, &PrintSettings::pageOrientationChanged);
    }

private:
    // T is deduced from the member, the value and the signal's argument together, so a setter
    // whose signal carries another type does not compile. The value is stored before the signal
    // goes out, so a slot that calls the getter sees the new one, but setDirty() comes last, so
    // isDirty() may still be false inside that slot.
    template<typename T>
    void change(T &member, T value, void (PrintSettings::*signal)(T))
    {
        // Compares exactly, also for margins, so even a tiny difference in a double counts as a
        // change.
        if (member == value)
            return;
        member = value;
        emit(this->*signal)(value);
        setDirty();
    }

    // The tests lean on these starting values: setting a left margin of 2.0 must count as no
    // change, and the paper must still be A4 after a call with a null device.
    double m_right = 2.0;
    double m_left = 2.0;
    double m_top = 2.0;
    double m_bottom = 2.0;
    UnitsEnums::UnitMeasure m_unit = UnitsEnums::Cm;
    QPageSize::PageSizeId m_paper = QPageSize::A4;
    PrinterEnums::PageOrientation m_orientation = PrinterEnums::Portrait;
};

// The list is read as left, top, right, bottom, the order of the QMarginsF constructor. It must
// hold at least four values, because at() does not accept an index past the end.
QMarginsF printTestMargins(const QList<double> &m)
{
    return QMarginsF(m.at(0), m.at(1), m.at(2), m.at(3));
}

// Converting between units leaves rounding errors, so values closer than a millionth of a unit
// count as equal.
bool printTestNear(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

// Keeps no state between tests. The name and size helpers are static and need no object, and the
// remaining tests each start from a new PrintTestSettings whose dirty flag is clear.
class tst_PrintSettings : public QObject
{
    Q_OBJECT
private slots:
    void unitNames_data();
    void unitNames();
    void orientationNames_data();
    void orientationNames();
    void pageSizeNames();
    void supportedPageSizes_data();
    void supportedPageSizes();
    void pageSizeMillimetres_data();
    void pageSizeMillimetres();
    void dirtyFlagAnnouncedOnChangeOnly();
    void signalsCarryTheirTypes();
    void applyTo_data();
    void applyTo();
    void readFrom_data();
    void readFrom();
    void nullDeviceIsLeftAlone();
};

void tst_PrintSettings::unitNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unit");

    QTest::newRow("inch") << QStringLiteral("inch") << int(UnitsEnums::Inch);
    QTest::newRow("cm") << QStringLiteral("cm") << int(UnitsEnums::Cm);
    // Unit names must match exactly, unlike the orientation names below, where case is ignored.
    QTest::newRow("Inch with a capital") << QStringLiteral("Inch") << int(UnitsEnums::Invalid);
    QTest::newRow("invalid") << QStringLiteral("invalid") << int(UnitsEnums::Invalid);
    QTest::newRow("empty") << QString() << int(UnitsEnums::Invalid);
}

void tst_PrintSettings::unitNames()
{
    QFETCH(QString, name);
    QFETCH(int, unit);
    QCOMPARE(int(PrintSettings::unitFromName(name)), unit);
    // Each unit's key reads back as the unit.
    const auto value = static_cast<UnitsEnums::UnitMeasure>(unit);
    // Starts from the enum value, not from the text of the row, so the rows with unknown names
    // check the way back too: the key of Invalid must itself read as Invalid.
    QCOMPARE(PrintSettings::unitFromName(PrintSettings::unitName(value)), value);
}

void tst_PrintSettings::orientationNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("orientation");

    QTest::newRow("landscape") << QStringLiteral("landscape") << int(PrinterEnums::Landscape);
    QTest::newRow("capitals") << QStringLiteral("LANDSCAPE") << int(PrinterEnums::Landscape);
    QTest::newRow("mixed case") << QStringLiteral("LandScape") << int(PrinterEnums::Landscape);
    QTest::newRow("portrait") << QStringLiteral("portrait") << int(PrinterEnums::Portrait);
    QTest::newRow("empty") << QString() << int(PrinterEnums::Portrait);
    // Whatever is not some spelling of "landscape" reads as portrait, so an unknown or empty name
    // never gives an error.
    QTest::newRow("other") << QStringLiteral("sideways") << int(PrinterEnums::Portrait);
}

void tst_PrintSettings::orientationNames()
{
    QFETCH(QString, name);
    QFETCH(int, orientation);
    const PrinterEnums::PageOrientation read = PrintSettings::orientationFromName(name);
    QCOMPARE(int(read), orientation);
    // Names are written in lower case however they were read: "LANDSCAPE" comes back as
    // "landscape".
    QCOMPARE(PrintSettings::orientationName(read),
             orientation == PrinterEnums::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

// Checks the edges of the paper names. An unknown or empty name reads as 118, and 118 has no name
// in return, so that value does not survive being written out as a name. Real ids must give a name
// that leads back to the same id.
void tst_PrintSettings::pageSizeNames()
{
    // -2 is within the unit type's range but names no unit.
    QCOMPARE(PrintSettings::unitName(static_cast<UnitsEnums::UnitMeasure>(-2)), QString());

    QCOMPARE(int(PrintSettings::pageSizeIdFromName(QStringLiteral("x"))), 118);
    QCOMPARE(int(PrintSettings::pageSizeIdFromName(QString())), 118);
    QCOMPARE(PrintSettings::pageSizeName(static_cast<QPageSize::PageSizeId>(118)), QString());
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::Ledger, QPageSize::EnvelopePrc10}) {
        const QString name = PrintSettings::pageSizeName(id);
        QVERIFY(!name.isEmpty());
        QCOMPARE(PrintSettings::pageSizeIdFromName(name), id);
    }
}

// The metric flag decides which four common sizes lead the list, and their order is part of what
// is checked.
void tst_PrintSettings::supportedPageSizes_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QList<int>>("first");

    QTest::newRow("metric") << true << QList<int>{QPageSize::A4, QPageSize::A3, QPageSize::A2, QPageSize::A5};
    QTest::newRow("US") << false
                        << QList<int>{QPageSize::Letter, QPageSize::Legal, QPageSize::Ledger, QPageSize::Executive};
}

void tst_PrintSettings::supportedPageSizes()
{
    QFETCH(bool, metric);
    QFETCH(QList<int>, first);
    const QList<QPageSize::PageSizeId> sizes = PrintSettings::supportedPageSizes(metric);
    // The ids are copied into a list of int so that they can be compared with the row and put into
    // a QSet.
    QList<int> ids;
    for (QPageSize::PageSizeId id : sizes)
        ids << int(id);
    QCOMPARE(ids.mid(0, 4), first);
    // A set drops duplicates, so equal counts mean that no size is listed twice. In particular,
    // the four leading sizes must not turn up again in the sorted rest.
    QCOMPARE(QSet<int>(ids.cbegin(), ids.cend()).size(), ids.size());
    // The rest in id order, only sizes that have a paper number, and no id past 117.
    const QList<int> rest = ids.mid(4);
    QVERIFY(std::is_sorted(rest.cbegin(), rest.cend()));
    // The rest is known to be sorted by now, so its last id is also the largest and one comparison
    // covers them all.
    QVERIFY(rest.last() <= 117);
    for (int id : rest)
        QVERIFY(QPageSize::windowsId(static_cast<QPageSize::PageSizeId>(id)) != 0);
}

void tst_PrintSettings::pageSizeMillimetres_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSizeF>("size");

    QTest::newRow("A4") << int(QPageSize::A4) << QSizeF(210, 297);
    QTest::newRow("A5") << int(QPageSize::A5) << QSizeF(148, 210);
    // A custom paper has no size of its own to report. The answer is a default QSizeF, which is
    // invalid with -1 for both sides, and not a size of zero.
    QTest::newRow("custom") << int(QPageSize::Custom) << QSizeF();
    QTest::newRow("past the last id") << 118 << QSizeF();
}

void tst_PrintSettings::pageSizeMillimetres()
{
    QFETCH(int, id);
    QFETCH(QSizeF, size);
    QCOMPARE(PrintSettings::pageSizeMillimetres(static_cast<QPageSize::PageSizeId>(id)), size);
}

// Follows the number of dirtyChanged signals through a run of calls, where only a real change of
// the flag may add one.
void tst_PrintSettings::dirtyFlagAnnouncedOnChangeOnly()
{
    PrintTestSettings settings;
    QSignalSpy dirty(&settings, &PrintSettings::dirtyChanged);
    QVERIFY(!settings.isDirty());

    settings.setIsDirty(true);
    settings.setIsDirty(true);
    settings.setDirty();
    // Three requests in a row, two through setIsDirty() and one through setDirty(), give one
    // signal, because the flag was already set for the last two.
    QCOMPARE(dirty.count(), 1);
    QVERIFY(settings.isDirty());

    settings.setIsDirty(false);
    // The margin is 2.0 already, so the count of 2 comes from clearing the flag just before, and
    // the flag stays clear.
    settings.setMarginLeft(2.0);
    QCOMPARE(dirty.count(), 2);
    QVERIFY(!settings.isDirty());
    // A new value marks the settings dirty again, which brings the third signal, this time
    // carrying true.
    settings.setMarginLeft(2.5);
    QCOMPARE(dirty.count(), 3);
    QCOMPARE(dirty.last().first().toBool(), true);
}

void tst_PrintSettings::signalsCarryTheirTypes()
{
    PrintTestSettings settings;
    QSignalSpy units(&settings, &PrintSettings::printUnitMeasureChanged);
    QSignalSpy papers(&settings, &PrintSettings::paperSizeChanged);
    QSignalSpy orientations(&settings, &PrintSettings::pageOrientationChanged);
    // An invalid spy records nothing, so this check points at a failed connection before the lines
    // below read the first entry of each.
    QVERIFY(units.isValid() && papers.isValid() && orientations.isValid());

    // All three values differ from the starting ones. An unchanged value would send no signal, and
    // first() would then be called on an empty spy.
    settings.setPrintUnitMeasure(UnitsEnums::Inch);
    settings.setPaperSize(QPageSize::Letter);
    settings.setPageOrientation(PrinterEnums::Landscape);
    QCOMPARE(units.count(), 1);
    // value() returns a default value when the stored type does not fit, so getting the sent value
    // back shows that the argument has arrived with its enum type.
    QCOMPARE(units.first().first().value<UnitsEnums::UnitMeasure>(), UnitsEnums::Inch);
    QCOMPARE(papers.first().first().value<QPageSize::PageSizeId>(), QPageSize::Letter);
    QCOMPARE(orientations.first().first().value<PrinterEnums::PageOrientation>(), PrinterEnums::Landscape);
    // Looks the type up by its fully qualified name, which works only if it was registered under
    // exactly that text.
    QVERIFY(QMetaType::type("QPageSize::PageSizeId") != QMetaType::UnknownType);
}

void tst_PrintSettings::applyTo_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("orientation");
    // This is the paper given to the settings, while the next column is the size the device should
    // end up with. They differ only for an unknown paper.
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("layoutUnit");
    QTest::addColumn<QList<double>>("marginList");

    // QPageLayout has no centimetre unit, so centimetres are handed over as millimetres: the 1, 2,
    // 3 and 1.5 set in the test become 10, 20, 30 and 15.
    QTest::newRow("centimetres as millimetres") << int(UnitsEnums::Cm) << int(PrinterEnums::Portrait)
                                                << int(QPageSize::A4) << int(QPageSize::A4) << int(QPageLayout::Millimeter)
                                                << QList<double>{10, 20, 30, 15};
    // Inches pass through unchanged. Turning the page to landscape does not swap the margins: left
    // stays 1 and top stays 2.
    QTest::newRow("inches as they are") << int(UnitsEnums::Inch) << int(PrinterEnums::Landscape)
                                        << int(QPageSize::Letter) << int(QPageSize::Letter) << int(QPageLayout::Inch)
                                        << QList<double>{1, 2, 3, 1.5};
    QTest::newRow("invalid unit counts as centimetres") << int(UnitsEnums::Invalid) << int(PrinterEnums::Portrait)
                                                        << int(QPageSize::A5) << int(QPageSize::A5)
                                                        << int(QPageLayout::Millimeter) << QList<double>{10, 20, 30, 15};
    // 118 is what an unknown paper name reads as: the device keeps its own size.
    QTest::newRow("unknown paper") << int(UnitsEnums::Cm) << int(PrinterEnums::Portrait) << 118
                                   << int(QPageSize::A4) << int(QPageLayout::Millimeter)
                                   << QList<double>{10, 20, 30, 15};
}

void tst_PrintSettings::applyTo()
{
    QFETCH(int, unit);
    QFETCH(int, orientation);
    QFETCH(int, paper);
    QFETCH(int, pageSize);
    QFETCH(int, layoutUnit);
    QFETCH(QList<double>, marginList);
    const QMarginsF margins = printTestMargins(marginList);

    PrintTestSettings settings;
    // The four margins all differ, so two sides mixed up in the transfer would show in the
    // comparison.
    settings.setMarginLeft(1);
    settings.setMarginTop(2);
    settings.setMarginRight(3);
    settings.setMarginBottom(1.5);
    settings.setPrintUnitMeasure(static_cast<UnitsEnums::UnitMeasure>(unit));
    settings.setPaperSize(static_cast<QPageSize::PageSizeId>(paper));
    settings.setPageOrientation(static_cast<PrinterEnums::PageOrientation>(orientation));

    // The buffer is declared before the writer so that it is destroyed after it, as the writer
    // keeps a pointer to it.
    QBuffer output;
    QPdfWriter writer(&output);
    settings.applyTo(&writer);
    const QPageLayout layout = writer.pageLayout();
    QCOMPARE(int(layout.pageSize().id()), pageSize);
    QCOMPARE(int(layout.units()), layoutUnit);
    QCOMPARE(layout.margins(), margins);
    // The two orientations belong to different enum types, so each is first reduced to whether it
    // means landscape.
    QCOMPARE(layout.orientation() == QPageLayout::Landscape, orientation == PrinterEnums::Landscape);
}

void tst_PrintSettings::readFrom_data()
{
    QTest::addColumn<int>("layoutUnit");
    QTest::addColumn<QList<double>>("marginList");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QList<double>>("readList");

    // Units derived from the inch are read as inches. There are 72 points to an inch, so 72
    // becomes 1.
    QTest::newRow("points to inches") << int(QPageLayout::Point) << QList<double>{72, 72, 72, 72} << int(UnitsEnums::Inch)
                                      << QList<double>{1, 1, 1, 1};
    QTest::newRow("millimetres to centimetres") << int(QPageLayout::Millimeter) << QList<double>{20, 20, 25, 10}
                                                << int(UnitsEnums::Cm) << QList<double>{2, 2, 2.5, 1};
    // A pica is a sixth of an inch, so 6, 3, 12 and 6 become 1, 0.5, 2 and 1.
    QTest::newRow("picas to inches") << int(QPageLayout::Pica) << QList<double>{6, 3, 12, 6} << int(UnitsEnums::Inch)
                                     << QList<double>{1, 0.5, 2, 1};
    // Didots and ciceros are read as centimetres. These rows take a didot as 0.375 mm, so 40 make
    // 15 mm or 1.5 cm.
    QTest::newRow("didots to centimetres") << int(QPageLayout::Didot) << QList<double>{40, 80, 40, 80}
                                           << int(UnitsEnums::Cm) << QList<double>{1.5, 3, 1.5, 3};
    // A cicero is twelve didots or 4.5 mm, so 2 make 9 mm or 0.9 cm.
    QTest::newRow("ciceros to centimetres") << int(QPageLayout::Cicero) << QList<double>{2, 4, 2, 4}
                                            << int(UnitsEnums::Cm) << QList<double>{0.9, 1.8, 0.9, 1.8};
    QTest::newRow("inches stay") << int(QPageLayout::Inch) << QList<double>{0.5, 1, 0.5, 1} << int(UnitsEnums::Inch)
                                 << QList<double>{0.5, 1, 0.5, 1};
}

// Takes the opposite way to applyTo(): the layout is put on the device first, then read into fresh
// settings.
void tst_PrintSettings::readFrom()
{
    QFETCH(int, layoutUnit);
    QFETCH(QList<double>, marginList);
    const QMarginsF margins = printTestMargins(marginList);
    QFETCH(int, unit);
    QFETCH(QList<double>, readList);
    const QMarginsF read = printTestMargins(readList);

    QBuffer output;
    QPdfWriter writer(&output);
    // The layout is Legal in landscape because the settings start as A4 in portrait, so a
    // readFrom() that did nothing would not pass. The result is checked since a device may refuse
    // a layout.
    QVERIFY(writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Landscape, margins,
                                             static_cast<QPageLayout::Unit>(layoutUnit))));
    PrintTestSettings settings;
    settings.readFrom(&writer);

    QCOMPARE(settings.paperSize(), QPageSize::Legal);
    QCOMPARE(int(settings.printUnitMeasure()), unit);
    // The margins went through a unit conversion, so they are compared with a tolerance. The
    // message prints the value that was read if it is off.
    QVERIFY2(printTestNear(settings.marginLeft(), read.left()), qPrintable(QString::number(settings.marginLeft())));
    QVERIFY(printTestNear(settings.marginTop(), read.top()));
    QVERIFY(printTestNear(settings.marginRight(), read.right()));
    QVERIFY(printTestNear(settings.marginBottom(), read.bottom()));
    QCOMPARE(settings.pageOrientation(), PrinterEnums::Landscape);
    // Reading from a device counts as a change like any other, since at least the paper and the
    // orientation now differ from the starting values.
    QVERIFY(settings.isDirty());
}

// A null device must be accepted in both directions without effect. The clear dirty flag shows
// that readFrom() changed no value through a setter.
void tst_PrintSettings::nullDeviceIsLeftAlone()
{
    PrintTestSettings settings;
    settings.applyTo(nullptr);
    settings.readFrom(nullptr);
    QVERIFY(!settings.isDirty());
    QCOMPARE(settings.paperSize(), QPageSize::A4);
}

TW_TEST_MAIN(tst_PrintSettings)
#include "tst_printsettings.moc"
