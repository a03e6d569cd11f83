/*
 * Drives the page setup form with mouse clicks and key presses and compares what it shows with the
 * settings object behind it. Each test starts from init(), which fills the settings with Letter,
 * landscape and four different inch margins, hands them to a dialog and shows it. Widgets are
 * looked up by object name, so the names in the form are part of what these tests rely on. Edits
 * stay in the form until OK or Apply writes them, which is why tests read both the widgets and the
 * settings. The data functions supply rows, and init() and cleanup() run around every row.
 */
#include "document/styles/DocumentPrintSettings.h"
#include "framework/print/PrintSettings.h"
#include "persistence/print/PageSetupDialog.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentPrintSettings;
using Orvan::PrintMan::PageSetupDialog;
using Orvan::UIUtil::PrinterEnums;
using Orvan::UIUtil::UnitsEnums;

namespace {

// The order left, right, top, bottom is the order of the values margins() returns, so each
// expected list of margins has to be written in it.
const char *const MarginBoxes[] = {"leftMarginFSB", "rightMarginFSB", "topMarginFSB", "bottomMarginFSB"};
// The left margin has no label here because its unit is shown by the list leftMarginUnitCB, which
// sets the unit for all four margins.
const char *const UnitLabels[] = {"rightMarginUnitTL", "topMarginUnitTL", "bottomMarginUnitTL"};

// Finds a child at any depth by type and object name. A missing widget ends the whole test program
// through qFatal(), so callers use the result without testing it for null.
template <typename T>
T *part(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("The page setup form has no %s", name);
    return widget;
}

QList<double> margins(QWidget *dialog)
{
    QList<double> values;
    for (const char *name : MarginBoxes)
        values.append(part<QDoubleSpinBox>(dialog, name)->value());
    return values;
}

// Letter in landscape with margins of 1, 1.5, 0.5 and 2 inches.
void fillInches(DocumentPrintSettings &settings)
{
    settings.setPaperSize(QPageSize::Letter);
    settings.setPageOrientation(PrinterEnums::Landscape);
    settings.setPrintUnitMeasure(UnitsEnums::Inch);
    settings.setMarginLeft(1.0);
    settings.setMarginRight(1.5);
    settings.setMarginTop(0.5);
    settings.setMarginBottom(2.0);
}

// Picks a unit the way a person does: the keyboard on the unit list.
void chooseUnit(QWidget *dialog, int unit)
{
    // The unit's number is compared with the row of the list, so the two have to agree. One key
    // press moves one row, which means this reaches a neighbouring unit and not one further away.
    auto *units = part<QComboBox>(dialog, "leftMarginUnitCB");
    units->setFocus();
    if (unit == units->currentIndex()) {
        // Choosing the unit already shown still announces it.
        QMetaObject::invokeMethod(units, "activated", Q_ARG(int, unit));
        // No key is pressed in this case, as it would move the list off the unit that is to stay.
        return;
    }
    QTest::keyClick(units, unit > units->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace

class tst_PageSetupDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formShowsTheSettings();
    void unitSwitchConvertsTheMargins_data();
    void unitSwitchConvertsTheMargins();
    void buttonsApplyOrKeep_data();
    void buttonsApplyOrKeep();
    void f1OpensTheHelpPage();
    void sizeTheListLeavesOutIsKept_data();
    void sizeTheListLeavesOutIsKept();
    void marginsStopAtTheFieldsLimit();
    void settingsThatWentLeaveTheFormIdle();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<DocumentPrintSettings> m_settings;
    std::unique_ptr<PageSetupDialog> m_dialog;
};

// The settings are filled before the dialog gets them, so the form opens with known values. The
// dialog receives a plain pointer and m_settings keeps the ownership. If the window is not exposed
// in time, the QVERIFY fails and the test function is not run.
void tst_PageSetupDialog::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_settings = std::make_unique<DocumentPrintSettings>();
    fillInches(*m_settings);
    m_dialog = std::make_unique<PageSetupDialog>();
    m_dialog->setPrintSettings(m_settings.get());
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

// Takes things down in the reverse order of init(): the dialog goes while its settings still
// exist, and the sandbox goes last. Resetting an empty pointer does nothing, so a test may drop
// m_settings itself.
void tst_PageSetupDialog::cleanup()
{
    m_dialog.reset();
    m_settings.reset();
    m_sandbox.reset();
}

void tst_PageSetupDialog::formShowsTheSettings()
{
    QWidget *dialog = m_dialog.get();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Page Setup"));
    auto *paper = part<QComboBox>(dialog, "paperSizeComboBox");
    // The US sizes lead the list, and every item carries its size id.
    QCOMPARE(paper->itemData(0).toInt(), int(QPageSize::Letter));
    QCOMPARE(paper->currentData().toInt(), int(QPageSize::Letter));
    // findData() gives -1 for a missing size, and row 0 belongs to Letter, so a row above 0 means
    // that A4 is present and comes after the first entry.
    QVERIFY(paper->findData(int(QPageSize::A4)) > 0);
    QVERIFY(part<QRadioButton>(dialog, "landscapeButton")->isChecked());
    QVERIFY(!part<QRadioButton>(dialog, "portraitButton")->isChecked());
    QCOMPARE(part<QComboBox>(dialog, "leftMarginUnitCB")->currentText(), QStringLiteral("inches"));
    for (const char *name : UnitLabels)
        QCOMPARE(part<QLabel>(dialog, name)->text(), QStringLiteral("inches"));
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(margins(dialog), (QList<double>{1.0, 1.5, 0.5, 2.0}));
    // Leaves a picture of the form in the current directory, and fails if it cannot be written
    // there.
    QVERIFY(dialog->grab().save(QDir::current().filePath(QStringLiteral("page-setup.png"))));
}

void tst_PageSetupDialog::unitSwitchConvertsTheMargins_data()
{
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<double>>("values");

    // One inch is 2.54 cm, so 1.0, 1.5, 0.5 and 2.0 inches become 2.54, 3.81, 1.27 and 5.08.
    QTest::newRow("inches to cms") << QList<int>{UnitsEnums::Cm} << QStringLiteral("cms")
                                   << QList<double>{2.54, 3.81, 1.27, 5.08};
    // Going back divides by 2.54 again: 3.81 has to return as 1.5, so digits lost on the way to
    // centimetres would show up here.
    QTest::newRow("there and back") << QList<int>{UnitsEnums::Cm, UnitsEnums::Inch} << QStringLiteral("inches")
                                    << QList<double>{1.0, 1.5, 0.5, 2.0};
    // The list announces a choice although the unit is the same. A conversion run on it regardless
    // would turn 1.0 into 2.54.
    QTest::newRow("the unit already shown") << QList<int>{UnitsEnums::Inch} << QStringLiteral("inches")
                                            << QList<double>{1.0, 1.5, 0.5, 2.0};
}

void tst_PageSetupDialog::unitSwitchConvertsTheMargins()
{
    QFETCH(QList<int>, units);
    QFETCH(QString, label);
    QFETCH(QList<double>, values);

    // The units are chosen one after the other, each conversion starting from the values the last
    // one left in the fields.
    for (int unit : units)
        chooseUnit(m_dialog.get(), unit);
    for (const char *name : UnitLabels)
        QCOMPARE(part<QLabel>(m_dialog.get(), name)->text(), label);
    QCOMPARE(margins(m_dialog.get()), values);
    // Nothing reaches the settings before the form is applied.
    QCOMPARE(m_settings->printUnitMeasure(), UnitsEnums::Inch);
    QCOMPARE(m_settings->marginLeft(), 1.0);
}

void tst_PageSetupDialog::buttonsApplyOrKeep_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<QString>("helpPage");

    // Writing the settings and closing the form are separate outcomes: OK does both, Apply writes
    // and stays open, Cancel closes without writing, and Help does neither but names a page.
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << true << false << QString();
    QTest::newRow("Apply") << int(QDialogButtonBox::Apply) << true << true << QString();
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false << false << QString();
    QTest::newRow("Help") << int(QDialogButtonBox::Help) << false << true << QStringLiteral("page_setup.html");
}

void tst_PageSetupDialog::buttonsApplyOrKeep()
{
    QFETCH(int, button);
    QFETCH(bool, applied);
    QFETCH(bool, staysOpen);
    QFETCH(QString, helpPage);

    QWidget *dialog = m_dialog.get();
    auto *paper = part<QComboBox>(dialog, "paperSizeComboBox");
    // Paper, orientation, unit and left margin are all moved away from what init() stored, so a
    // kept value and an applied one cannot be mistaken for each other below.
    paper->setCurrentIndex(paper->findData(int(QPageSize::A4)));
    QTest::mouseClick(part<QRadioButton>(dialog, "portraitButton"), Qt::LeftButton);
    // The unit is switched before the left margin is typed, so the 3 is in centimetres. The right
    // margin is left to the conversion: 1.5 inches become the 3.81 checked at the end.
    chooseUnit(dialog, UnitsEnums::Cm);
    auto *left = part<QDoubleSpinBox>(dialog, "leftMarginFSB");
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("3"));
    // Leaving the field finishes the entry, so the typed value is in place before a button is
    // clicked.
    QTest::keyClick(left, Qt::Key_Tab);
    // The spies start after the edits, so what they count comes from the button alone.
    QSignalSpy changed(m_dialog.get(), &PageSetupDialog::changed);
    QSignalSpy help(m_dialog.get(), &PageSetupDialog::showHelpPage);

    auto *buttons = part<QDialogButtonBox>(dialog, "buttonBox");
    QTest::mouseClick(buttons->button(QDialogButtonBox::StandardButton(button)), Qt::LeftButton);

    // Applying announces the whole form once, however many of its values differ.
    QCOMPARE(changed.count(), applied ? 1 : 0);
    QCOMPARE(dialog->isVisible(), staysOpen);
    // The test for an empty spy comes first because first() must not be called on an empty list.
    QCOMPARE(help.isEmpty() ? QString() : help.first().first().toString(), helpPage);
    if (applied) {
        QCOMPARE(m_settings->paperSize(), QPageSize::A4);
        QCOMPARE(m_settings->pageOrientation(), PrinterEnums::Portrait);
        QCOMPARE(m_settings->printUnitMeasure(), UnitsEnums::Cm);
        QCOMPARE(m_settings->marginLeft(), 3.0);
        QCOMPARE(m_settings->marginRight(), 3.81);
    } else {
        QCOMPARE(m_settings->paperSize(), QPageSize::Letter);
        QCOMPARE(m_settings->pageOrientation(), PrinterEnums::Landscape);
        QCOMPARE(m_settings->printUnitMeasure(), UnitsEnums::Inch);
        QCOMPARE(m_settings->marginLeft(), 1.0);
    }
}

// F1 anywhere in the form asks for the same page as the Help button, and leaves the form open.
void tst_PageSetupDialog::f1OpensTheHelpPage()
{
    QSignalSpy help(m_dialog.get(), &PageSetupDialog::showHelpPage);
    m_dialog->activateWindow();
    // Activation is granted by the window system some time after the request, so this waits for it
    // before the key is sent.
    QTRY_COMPARE(QApplication::activeWindow(), m_dialog.get());
    // The key goes to a margin field and not to the dialog, which shows that an inner widget does
    // not keep F1 to itself.
    QTest::keyClick(part<QDoubleSpinBox>(m_dialog.get(), "leftMarginFSB"), Qt::Key_F1);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.first().first().toString(), QStringLiteral("page_setup.html"));
    QVERIFY(m_dialog->isVisible());
}

void tst_PageSetupDialog::sizeTheListLeavesOutIsKept_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("applied");

    const QList<QPageSize::PageSizeId> listed = Orvan::UIUtil::PrintSettings::supportedPageSizes(false);
    int unlisted = -1;
    // Takes the lowest size id missing from the list and stops there, so the test does not depend
    // on which sizes are offered. If every id were listed, unlisted would stay -1 and the check
    // after the loop would fail.
    for (int id = 0; id < int(QPageSize::LastPageSize) && unlisted < 0; ++id) {
        if (!listed.contains(QPageSize::PageSizeId(id)))
            unlisted = id;
    }
    QVERIFY(unlisted >= 0);
    // A chosen value of -1 means that the test leaves the list alone.
    QTest::newRow("a size not listed") << unlisted << -1 << unlisted;
    QTest::newRow("a listed size chosen over it") << unlisted << int(QPageSize::A4) << int(QPageSize::A4);
}

// A size the list does not offer shows no item; OK keeps it unless another size was chosen.
void tst_PageSetupDialog::sizeTheListLeavesOutIsKept()
{
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(int, applied);

    m_settings->setPaperSize(QPageSize::PageSizeId(stored));
    // The form was filled with Letter in init(), so the settings are handed over again to make it
    // show the changed size.
    m_dialog->setPrintSettings(m_settings.get());
    QWidget *dialog = m_dialog.get();
    auto *paper = part<QComboBox>(dialog, "paperSizeComboBox");
    QCOMPARE(paper->currentIndex(), -1);
    if (chosen >= 0) {
        // Typed into the list, as a person picks a size from the keyboard.
        paper->setFocus();
        QTest::keyClicks(paper, Orvan::UIUtil::PrintSettings::pageSizeName(QPageSize::PageSizeId(chosen)));
        // Makes sure the typed name landed on the wanted entry before OK is pressed.
        QCOMPARE(paper->currentData().toInt(), chosen);
    }
    // The margin is edited in both rows, so the final check of 2.0 proves that OK did write the
    // settings and that an unlisted size was kept through a real write.
    auto *left = part<QDoubleSpinBox>(dialog, "leftMarginFSB");
    left->selectAll();
    QTest::keyClicks(left, QStringLiteral("2"));
    QTest::keyClick(left, Qt::Key_Tab);
    QTest::mouseClick(part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);

    QCOMPARE(int(m_settings->paperSize()), applied);
    QCOMPARE(m_settings->marginLeft(), 2.0);
}

void tst_PageSetupDialog::marginsStopAtTheFieldsLimit()
{
    auto *top = part<QDoubleSpinBox>(m_dialog.get(), "topMarginFSB");
    top->selectAll();
    QTest::keyClicks(top, QStringLiteral("150"));
    QTest::keyClick(top, Qt::Key_Tab);
    // The check sets a bound instead of naming a value: a field that refuses the last digit would
    // hold 15, one that cuts the number down would hold 99.99, and both are fine.
    QVERIFY(top->value() <= 99.99);
}

void tst_PageSetupDialog::settingsThatWentLeaveTheFormIdle()
{
    QSignalSpy changed(m_dialog.get(), &PageSetupDialog::changed);
    // The settings are destroyed while the dialog still shows them. Loading must then disable the
    // form, and applying must neither touch them nor announce a change.
    m_settings.reset();
    m_dialog->loadSettings();
    QVERIFY(!m_dialog->isEnabled());
    m_dialog->applySettings();
    QCOMPARE(changed.count(), 0);
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file;
// without it the class would have no meta-object code to link.
TW_TEST_MAIN(tst_PageSetupDialog)
#include "tst_pagesetupdialog.moc"
