/*
 * Checks the map view's page in the document settings dialog by working it as a user would. A test
 * typically opens a window, gets the map style behind it, opens the dialog on this page, uses the
 * controls and presses Apply, OK or Cancel. The outcome is read from the controls, the style and
 * the undo stack. Edits wait in the page until Apply or OK, each changed value becomes one undo
 * step, and a value nobody touched stays as stored even if the controls cannot show it.
 */
#include "core/Settings.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"
#include "tests/mapview/MapSettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaMapStyle;
using Orvan::Document::IdeaNodeTypes::IdeaNodeType;
using Orvan::MMViewSettingsUI::MMViewSettingsDialog;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::MapSettingsFixture;
namespace Enums = Orvan::Global::Enums;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Collects the values behind the entries in row order, since several boxes do not list theirs in
// numeric order. An entry whose data is not a number would read as 0.
QList<int> comboData(const QComboBox *box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data.append(box->itemData(i).toInt());
    return data;
}

// Brings the named tab to the front, so that its controls are visible before they are clicked or
// typed into.
void showMapSettingsTab(MMViewSettingsDialog *page, const char *tab)
{
    auto *tabs = MapSettingsFixture::part<QTabWidget>(page, "tabWidget");
    tabs->setCurrentWidget(MapSettingsFixture::part<QWidget>(page, tab));
}

// Picks the entry of the box with that data, as a person picks it from the list.
void pickByData(QComboBox *box, int data)
{
    const int index = box->findData(data);
    // findData() gives -1 when no entry has the data. A failing check returns only from this
    // helper: the test is marked as failed, but its caller runs on.
    QVERIFY(index >= 0);
    box->setFocus();
    box->setCurrentIndex(index);
    // Setting the index from code emits currentIndexChanged but not activated, which Qt keeps for
    // a choice made by the user. It is emitted by hand so that slots connected to either signal
    // run.
    emit box->activated(index);
}

// The colour of a swatch, read from the middle of its picture.
QColor swatchColor(const QLabel *swatch)
{
    const QPixmap *picture = swatch->pixmap();
    // A label without a picture gives an invalid colour, which equals no real one, so the
    // comparison in the test fails instead of reading through a null pointer.
    if (!picture || picture->isNull())
        return QColor();
    return picture->toImage().pixelColor(picture->width() / 2, picture->height() / 2);
}

} // namespace

// There is no init() or cleanup() here: each test makes a MapSettingsFixture and a window of its
// own, and so does each data row.
class tst_MapSettingsPage : public QObject
{
    Q_OBJECT
private slots:
    void pageIsOfferedInTheDocumentSettings();
    void choiceBoxesListTheirValues();
    void untouchedOkRecordsNoStep_data();
    void untouchedOkRecordsNoStep();
    void automaticFillFollowsTheValue_data();
    void automaticFillFollowsTheValue();
    void ageLimitShownAndWritten_data();
    void ageLimitShownAndWritten();
    void eachChangedValueIsOneStep();
    void chosenColourWaitsForOkOrApply();
    void chosenLinkFontIsShownAndWritten();
    void unlistedLayoutIsKeptUntilAnotherIsPicked();
    void switchedOffFeaturesHideTheirControls();
    void settingsRecordsAreReadAndWritten();

private:
    static void disableFeatures(const QList<int> &ids);
};

// Stores the keys as one comma-separated list in the user settings and then remakes the feature
// manager so that it reads them. Callers make the fixture first and open the window afterwards, so
// the page is built with the features already off.
void tst_MapSettingsPage::disableFeatures(const QList<int> &ids)
{
    QStringList keys;
    for (int id : ids)
        keys.append(Orvan::FeatureMan::Features::key(id));
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("DisabledFeatures"), keys.join(QLatin1Char(',')));
    // The switches are read once, when the feature manager is made.
    delete Orvan::FeatureMan::FeatureManager::instance();
    Orvan::FeatureMan::FeatureManager::create();
}

void tst_MapSettingsPage::pageIsOfferedInTheDocumentSettings()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Starts out null and is filled in by openDocumentPage(), so the check below catches a page
    // that was not found.
    MMViewSettingsDialog *page = nullptr;
    // A QPointer turns null by itself when the dialog is deleted, which may happen once a button
    // has closed it.
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QVERIFY(page);
    // value(0) gives an empty string for an empty list, so a dialog without pages fails the
    // comparison instead of reading out of range.
    QCOMPARE(MapSettingsFixture::buttonTitles(dialog).value(0), QStringLiteral("Ideamap View"));
    QCOMPARE(page->settingsFlags(), 1);
    QCOMPARE(page->helpPage(), QStringLiteral("ideamap_settings.html"));
    QCOMPARE(Orvan::MMViewSettingsUI::MMViewSettingsSubDialogFactory::instance()->icon().size(), QSize(48, 48));
    QCOMPARE(MapSettingsFixture::part<QTabWidget>(page, "tabWidget")->currentIndex(), 0);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_MapSettingsPage::choiceBoxesListTheirValues()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QVERIFY(page);

    auto *autoFill = MapSettingsFixture::part<QComboBox>(page, "autoFillTextColorAlgorithmCB");
    // The rows run against the values: row 0 holds 2 and row 2 holds 0. That is why the text for
    // value 0 is looked up at row 2 below.
    QCOMPARE(comboData(autoFill), QList<int>({2, 1, 0}));
    QCOMPARE(autoFill->itemText(2), QStringLiteral("Do not change color automatically"));
    auto *layouts = MapSettingsFixture::part<QComboBox>(page, "defaultSubtreeLayoutCB");
    // Values 8 and 9 stand between 4 and 5, so rows and values part ways from row 5 on, and the
    // last row, 9, holds value 7.
    QCOMPARE(comboData(layouts), QList<int>({0, 1, 2, 3, 4, 8, 9, 5, 6, 7}));
    QCOMPARE(layouts->itemText(0), QStringLiteral("Circular Layout"));
    QCOMPARE(layouts->itemText(9), QStringLiteral("Simple list (alternating left/right)"));
    auto *widths = MapSettingsFixture::part<QComboBox>(page, "defaultLinkLineWidthCB");
    QCOMPARE(comboData(widths), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(widths->itemText(8), QStringLiteral("9"));
    QCOMPARE(comboData(MapSettingsFixture::part<QComboBox>(page, "linkLineColorAlgorithmCB")),
             QList<int>({0, 1, 2, 3}));
    QCOMPARE(comboData(MapSettingsFixture::part<QComboBox>(page, "linkTitleFillColorAlgorithmCB")),
             QList<int>({0, 1, 2}));
    auto *units = MapSettingsFixture::part<QComboBox>(page, "showModifiedAgeUnitCB");
    // The data is the length of the unit in minutes, so the stored age limit is the count times
    // this number: 2 with "Days" is 2 * 1440 = 2880.
    QCOMPARE(comboData(units), QList<int>({1440, 60, 1}));
    QCOMPARE(units->itemText(0), QStringLiteral("Days"));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_MapSettingsPage::untouchedOkRecordsNoStep_data()
{
    QTest::addColumn<bool>("awkward");
    QTest::newRow("the document's own style") << false;
    QTest::newRow("values the controls cannot show") << true;
}

void tst_MapSettingsPage::untouchedOkRecordsNoStep()
{
    QFETCH(bool, awkward);
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // Every kind has a line colour of its own, which no control shows.
    const QList<int> kinds = Kinds::allTypes();
    // Gives the kinds line colours of their own; the remainder keeps the hue between 0 and 359. If
    // the page wrote back more than it shows, these colours would be at risk.
    for (int kind : kinds)
        style->setDefaultIdeaLineColor(IdeaNodeType(kind), QColor::fromHsv(kind % 360, 200, 150));
    if (awkward) {
        // The page has no exact way to show several of these: 90 minutes appears as 1 hour, width
        // 12 lies beyond the list's 9, and the algorithm values 7 and -2 match no entry.
        style->setAgeNoOfMins(90);
        style->setDefaultLinkLineWidth(12);
        style->setAutoFillTextColorAlgorithm(Enums::AutoFillTextColorAlgorithm(7));
        style->setDefaultLinkLineColorAlgorithm(Enums::LinkLineColorAlgorithm(-2));
        style->setDefaultLinkArrowSize(80);
        style->setSelectedItemLineWidth(0);
        style->setLabelsSize(150);
    }
    // The XML text stands for the style as a whole, so a change is noticed even in a value that
    // has no control on the page.
    const QString before = style->toXmlString();
    const int steps = MapSettingsFixture::undoStackOf(window)->count();

    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    QVERIFY(page);
    // Both buttons write the page to the document, so both are tried. Neither may take the
    // difference between a control and the stored value for an edit.
    MapSettingsFixture::press(dialog, QDialogButtonBox::Apply);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(MapSettingsFixture::stepTexts(window, steps), QStringList());
    QCOMPARE(style->toXmlString(), before);
}

void tst_MapSettingsPage::automaticFillFollowsTheValue_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("picked");
    // Over the three rows each value is stored once and picked once.
    QTest::newRow("none, then level") << 0 << 1;
    QTest::newRow("level, then chapter") << 1 << 2;
    QTest::newRow("chapter, then none") << 2 << 0;
}

void tst_MapSettingsPage::automaticFillFollowsTheValue()
{
    QFETCH(int, stored);
    QFETCH(int, picked);
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    style->setAutoFillTextColorAlgorithm(Enums::AutoFillTextColorAlgorithm(stored));
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    auto *box = MapSettingsFixture::part<QComboBox>(page, "autoFillTextColorAlgorithmCB");
    // Compared by data and not by row, because the box lists the values in reverse: stored 0 is
    // found at row 2.
    QCOMPARE(box->currentData().toInt(), stored);
    QCOMPARE(box->currentText(), Enums::autoFillTextColorAlgorithmDescription(stored));
    pickByData(box, picked);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->autoFillTextColorAlgorithm(), picked);
}

void tst_MapSettingsPage::ageLimitShownAndWritten_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("unit");
    // In these rows a typed count of -1 and an empty unit mean that the control is left alone.
    // Zero could be typed, so it cannot serve as the mark.
    QTest::addColumn<int>("typedCount");
    QTest::addColumn<QString>("pickedUnit");
    QTest::addColumn<int>("written");

    // The page shows the largest unit that fits at least once and drops the rest: 2880 / 1440
    // gives 2 days, 120 / 60 gives 2 hours, 90 gives 1 hour, and 1500 gives 1 day. Anything under
    // an hour is shown in minutes, and so is 0.
    QTest::newRow("2880 is 2 days") << 2880 << 2 << "Days" << -1 << QString() << 2880;
    QTest::newRow("120 is 2 hours, 3 hours written") << 120 << 2 << "Hours" << 3 << QString() << 180;
    QTest::newRow("30 is 30 mins") << 30 << 30 << "Mins" << -1 << QString() << 30;
    // The dropped rest is lost only when the user edits. Left alone, 90 stays 90. Once either
    // control changes, the new value is worked out from both: picking days makes it 1 * 1440 =
    // 1440, and typing 5 in the row after that makes it 5 * 1440 = 7200.
    QTest::newRow("90 shows 1 hour, kept untouched") << 90 << 1 << "Hours" << -1 << QString() << 90;
    QTest::newRow("90 shows 1 hour, days picked") << 90 << 1 << "Hours" << -1 << "Days" << 1440;
    QTest::newRow("1500 shows 1 day, 5 typed") << 1500 << 1 << "Days" << 5 << QString() << 7200;
    QTest::newRow("0 is 0 mins") << 0 << 0 << "Mins" << -1 << QString() << 0;
}

void tst_MapSettingsPage::ageLimitShownAndWritten()
{
    QFETCH(int, stored);
    QFETCH(int, count);
    QFETCH(QString, unit);
    QFETCH(int, typedCount);
    QFETCH(QString, pickedUnit);
    QFETCH(int, written);

    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    style->setAgeNoOfMins(stored);
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    showMapSettingsTab(page, "LabelsTab");
    auto *counts = MapSettingsFixture::part<QSpinBox>(page, "showModifiedAgeNoOfUnitsSB");
    auto *units = MapSettingsFixture::part<QComboBox>(page, "showModifiedAgeUnitCB");
    QCOMPARE(counts->value(), count);
    QCOMPARE(units->currentText(), unit);
    if (typedCount >= 0) {
        counts->setFocus();
        // With the old number selected, the typed digits replace it instead of being added to it.
        // The Tab afterwards leaves the box and so ends the edit.
        counts->selectAll();
        QTest::keyClicks(counts, QString::number(typedCount));
        QTest::keyClick(counts, Qt::Key_Tab);
    }
    // The row names the unit by its text, while pickByData() wants the minutes behind it, so the
    // text is looked up first.
    if (!pickedUnit.isEmpty())
        pickByData(units, units->itemData(units->findText(pickedUnit)).toInt());
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->ageNoOfMins(), written);
}

void tst_MapSettingsPage::eachChangedValueIsOneStep()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // The starting values are read and not assumed, so the checks below ask for the opposite or
    // for one more, whatever the defaults are.
    const bool locks = style->showLocks();
    const bool organic = style->defaultLinkStyleOrganic();
    const int arrow = style->defaultLinkArrowSize();
    const QString before = style->toXmlString();
    const int steps = MapSettingsFixture::undoStackOf(window)->count();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);

    showMapSettingsTab(page, "LabelsTab");
    MapSettingsFixture::clickBox(MapSettingsFixture::part<QCheckBox>(page, "showLocksCB"));
    MapSettingsFixture::clickBox(MapSettingsFixture::part<QCheckBox>(page, "showTOCIdeasLabelCB"));
    showMapSettingsTab(page, "LinkStyleTab");
    MapSettingsFixture::clickBox(MapSettingsFixture::part<QCheckBox>(page, "defaultLinkStyleOrganicCB"));
    auto *arrowSize = MapSettingsFixture::part<QSpinBox>(page, "defaultLinkArrowSizeSB");
    arrowSize->setFocus();
    // One press of the Up key is a single step of the spin box, hence arrow + 1 below.
    QTest::keyClick(arrowSize, Qt::Key_Up);
    pickByData(MapSettingsFixture::part<QComboBox>(page, "defaultLinkLineWidthCB"), 7);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Apply);

    // The steps follow the order in which the page writes its values, not the order of the clicks:
    // the line width comes before the arrow size although the arrow size was changed first.
    QCOMPARE(MapSettingsFixture::stepTexts(window, steps),
             QStringList({"IdeaMap Style setting: showLocksChanged",
                          "IdeaMap Style setting: showIdeaTypeLabelsChanged",
                          "IdeaMap Style setting: defaultLinkStyleOrganicChanged",
                          "IdeaMap Style setting: defaultLinkLineWidthChanged",
                          "IdeaMap Style setting: defaultLinkArrowSizeChanged"}));
    QCOMPARE(style->showLocks(), !locks);
    QCOMPARE(style->showIdeaTypeLabel(Kinds::TOC), false);
    QCOMPARE(style->defaultLinkStyleOrganic(), !organic);
    QCOMPARE(style->defaultLinkArrowSize(), arrow + 1);
    QCOMPARE(style->defaultLinkLineWidth(), 7);

    // Applying again changes nothing more; each step undoes one value.
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(MapSettingsFixture::undoStackOf(window)->count(), steps + 5);
    for (int i = 0; i < 5; ++i)
        MapSettingsFixture::undoStackOf(window)->undo();
    QCOMPARE(style->toXmlString(), before);
}

void tst_MapSettingsPage::chosenColourWaitsForOkOrApply()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    const QColor original = style->defaultLinkLineColor();
    const QColor chosen(0x12, 0x80, 0x40);
    // If the two colours were equal, none of the checks below could tell a written colour from an
    // untouched one.
    QVERIFY(original != chosen);

    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    showMapSettingsTab(page, "LinkStyleTab");
    auto *swatch = MapSettingsFixture::part<QLabel>(page, "linkLineColorL");
    QCOMPARE(swatchColor(swatch), original);
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QAbstractButton>(page, "chooseLinkLineColorPB"),
                                            QStringLiteral("Select Default Link Line Color"), chosen));
    QCOMPARE(swatchColor(swatch), chosen);
    // So far only the swatch has changed; the style must keep its colour until OK or Apply.
    QCOMPARE(style->defaultLinkLineColor(), original);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
    // The dialog may be deleted or merely hidden when it closes, and either will do. It has to be
    // gone before the page is opened a second time.
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(style->defaultLinkLineColor(), original);

    // A cancelled chooser keeps the value; a chosen one reaches the style on OK.
    dialog = MapSettingsFixture::openDocumentPage(window, &page);
    showMapSettingsTab(page, "LabelsTab");
    auto *choose = MapSettingsFixture::part<QAbstractButton>(page, "chooseModifiedAgeToPB");
    // The colour buttons must be usable after this click; a disabled button would ignore the mouse
    // click below and no chooser would open.
    MapSettingsFixture::clickBox(MapSettingsFixture::part<QCheckBox>(page, "showModifiedAgeCB"));
    QVERIFY(choose->isEnabled());
    QTest::mouseClick(choose, Qt::LeftButton);
    QColorDialog *chooser = MapSettingsFixture::colorChooser(QStringLiteral("Select Recent Modification Date Color"));
    QVERIFY(chooser);
    // The colour is changed inside the chooser before it is rejected. A page that followed the
    // chooser while it was open would fail the last check of this test.
    chooser->setCurrentColor(chosen);
    chooser->reject();
    QVERIFY(MapSettingsFixture::chooseColor(MapSettingsFixture::part<QAbstractButton>(page, "chooseModifiedAgeFromPB"),
                                            QStringLiteral("Select Early Modification Date Color"), chosen));
    // Read before OK is pressed, so this is still the stored colour, which the rejected chooser
    // must not have altered.
    const QColor recent = style->ageColors().second;
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->ageColors().first, chosen);
    QCOMPARE(style->ageColors().second, recent);
}

void tst_MapSettingsPage::chosenLinkFontIsShownAndWritten()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    chosen.setItalic(true);
    // Makes sure that the font to be chosen differs from the stored one, so that finding it there
    // later means that OK wrote it.
    QVERIFY(style->defaultLinkFont() != chosen);

    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    showMapSettingsTab(page, "LinkStyleTab");
    QVERIFY(MapSettingsFixture::chooseFont(page, MapSettingsFixture::part<QAbstractButton>(page, "chooseLinkFontPB"),
                                           chosen));
    auto *shown = MapSettingsFixture::part<QLineEdit>(page, "linkFontLE");
    QCOMPARE(shown->text(), QStringLiteral("DejaVu Serif 17"));
    QVERIFY(shown->font().italic());
    // The line edit already shows the new font while the style still has the old one.
    QVERIFY(style->defaultLinkFont() != chosen);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // Family, size and slant are compared one by one, because comparing whole QFont objects would
    // also take in attributes this test does not set.
    QCOMPARE(style->defaultLinkFont().family(), chosen.family());
    QCOMPARE(style->defaultLinkFont().pointSize(), 17);
    QVERIFY(style->defaultLinkFont().italic());
}

void tst_MapSettingsPage::unlistedLayoutIsKeptUntilAnotherIsPicked()
{
    MapSettingsFixture fixture;
    disableFeatures({Orvan::FeatureMan::SimpleListLayout});
    DocWindow *window = fixture.openWindow();
    IdeaMapStyle *style = MapSettingsFixture::mapStyleOf(window);
    // The stored layout is one that the box does not offer while its feature is off.
    style->setDefaultSubtreeLayout(Enums::SubtreeLayoutSimpleListRight);
    const int steps = MapSettingsFixture::undoStackOf(window)->count();

    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    auto *layouts = MapSettingsFixture::part<QComboBox>(page, "defaultSubtreeLayoutCB");
    QCOMPARE(comboData(layouts), QList<int>({0, 1, 2, 3, 4, 8, 9}));
    // No row matches the stored layout, so the box rests on row 0, whose value is 0. The OK below
    // must not take that row for a choice and overwrite the stored layout.
    QCOMPARE(layouts->currentIndex(), 0);
    auto *icon = MapSettingsFixture::part<QLabel>(page, "defaultSubtreeLayoutTL");
    QVERIFY(icon->pixmap() && !icon->pixmap()->isNull());
    // Kept to show later that the picture beside the box changes when another layout is picked.
    const QImage stored = icon->pixmap()->toImage();
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->defaultSubtreeLayout(), Enums::SubtreeLayoutSimpleListRight);
    QCOMPARE(MapSettingsFixture::undoStackOf(window)->count(), steps);

    dialog = MapSettingsFixture::openDocumentPage(window, &page);
    // The earlier pointers belong to the page of the dialog that was closed, so the box and the
    // picture are looked up again in the new one.
    layouts = MapSettingsFixture::part<QComboBox>(page, "defaultSubtreeLayoutCB");
    icon = MapSettingsFixture::part<QLabel>(page, "defaultSubtreeLayoutTL");
    pickByData(layouts, Enums::SubtreeLayoutTopDown);
    QVERIFY(icon->pixmap()->toImage() != stored);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(style->defaultSubtreeLayout(), Enums::SubtreeLayoutTopDown);
}

void tst_MapSettingsPage::switchedOffFeaturesHideTheirControls()
{
    MapSettingsFixture fixture;
    disableFeatures({Orvan::FeatureMan::ShowWordCount, Orvan::FeatureMan::LockIdeas,
                     Orvan::FeatureMan::ShowModifiedAge, Orvan::FeatureMan::TreeLayout});
    DocWindow *window = fixture.openWindow();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);
    // isHidden() tells whether a control was hidden itself. isVisible() would be false as well for
    // a control whose tab is merely not in front, and so would prove nothing here.
    for (const char *name : {"showWordCountCB", "showLocksCB", "showModifiedAgeCB", "showModifiedAgeNoOfUnitsSB",
                             "showModifiedAgeUnitCB", "modifiedAgeColorsGB"})
        QVERIFY2(MapSettingsFixture::part<QWidget>(page, name)->isHidden(), name);
    // The counter-check: a control whose feature was not switched off must still be offered.
    QVERIFY(!MapSettingsFixture::part<QWidget>(page, "showSequenceCB")->isHidden());
    // Without the tree layouts the values 1 to 4, 8 and 9 are gone. These are the ones that remain
    // beside 0 when the simple lists are switched off instead.
    QCOMPARE(comboData(MapSettingsFixture::part<QComboBox>(page, "defaultSubtreeLayoutCB")),
             QList<int>({0, 5, 6, 7}));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_MapSettingsPage::settingsRecordsAreReadAndWritten()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    MMViewSettingsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openDocumentPage(window, &page);

    // An imported record fills the page; an exported one takes what the page shows.
    Orvan::Document::DocumentSettings imported(nullptr, nullptr, nullptr);
    imported.ideaMapStyle()->setShowNumberLabels(true);
    imported.ideaMapStyle()->setDefaultLinkArrowSize(33);
    imported.ideaMapStyle()->setDefaultIdeaFillColor(Kinds::Table, QColor(Qt::cyan));
    // Fills the controls from a record that is separate from the window's document, so the page
    // now shows values the document does not have.
    page->loadFromDocumentSettings(&imported);
    QVERIFY(MapSettingsFixture::part<QCheckBox>(page, "showSequenceCB")->isChecked());
    QCOMPARE(MapSettingsFixture::part<QSpinBox>(page, "defaultLinkArrowSizeSB")->value(), 33);
    // The fill colour of a single kind is read through the page itself, not through a control.
    QCOMPARE(page->ideaTypeStyle(Kinds::Table).fillColor, QColor(Qt::cyan));

    Orvan::Document::DocumentSettings exported(nullptr, nullptr, nullptr);
    // The target is a second, newly made record, so the imported values can have reached it only
    // by way of the page.
    page->applyToDocumentSettings(&exported);
    QVERIFY(exported.ideaMapStyle()->showNumberLabels());
    QCOMPARE(exported.ideaMapStyle()->defaultLinkArrowSize(), 33);
    QCOMPARE(exported.ideaMapStyle()->defaultIdeaFillColor(Kinds::Table), QColor(Qt::cyan));
    // Nothing reached the document.
    QVERIFY(!MapSettingsFixture::mapStyleOf(window)->showNumberLabels());
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

TW_TEST_MAIN(tst_MapSettingsPage)
#include "tst_mapsettingspage.moc"
