/*
 * Opens the map options page inside the options dialog and checks both directions of its link with
 * the shared AppEnv: what the controls show for a stored value, and what pressing OK writes back.
 * A test builds its own MapSettingsFixture, opens a window, opens the page, works the controls and
 * closes the dialog with OK or Cancel. Special option values are stored before the page is opened,
 * since its controls are compared with them right afterwards. Results are then read from AppEnv
 * and not from the controls, so a value that is shown but never saved is caught.
 */
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/Features.h"
#include "tests/mapview/MapSettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::MMViewOptionsUI::MMViewOptionsDialog;
using Orvan::MMViewOptionsUI::MMViewOptionsSubDialogFactory;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::MapSettingsFixture;

namespace {

Orvan::OrvanBase::AppEnv *mapOptions()
{
    return Orvan::OrvanBase::AppEnv::instance();
}

// The options the page loads and saves.
QStringList mapOptionNames()
{
    // The names are matched against the second argument of variableChanged. An option added to the
    // page needs its name here too, or untouchedOkChangesNothing overlooks an unwanted write of
    // it.
    return {QStringLiteral("initialcanvaswidth"), QStringLiteral("initialcanvasheight"),
            QStringLiteral("defaultideasize"), QStringLiteral("restrictideaiconsize"),
            QStringLiteral("maxideaiconsize"), QStringLiteral("ideaiconinbackground"),
            QStringLiteral("ideaiconbrightness"), QStringLiteral("autotransparencyideaicon"),
            QStringLiteral("linkhovertime"), QStringLiteral("minzoomfactor"), QStringLiteral("maxzoomfactor"),
            QStringLiteral("animateopacityofselecteditems")};
}

// Brings the page's tab up, as a person clicks it.
void showMapOptionsTab(MMViewOptionsDialog *page, const char *tab)
{
    // A tab is chosen by its widget and not by its position, so reordering the tabs does not
    // disturb the callers. Key and mouse events are sent to the controls only after this call,
    // when their tab is the current one.
    auto *tabs = MapSettingsFixture::part<QTabWidget>(page, "tabWidget");
    tabs->setCurrentWidget(MapSettingsFixture::part<QWidget>(page, tab));
}

} // namespace

class tst_MapOptionsPage : public QObject
{
    Q_OBJECT
private slots:
    void pageIsOfferedInTheOptions();
    void untouchedOkChangesNothing_data();
    void untouchedOkChangesNothing();
    void brightnessSliderShowsAndSaves_data();
    void brightnessSliderShowsAndSaves();
    void iconBackgroundBoxSavesItsOwnOption();
    void zoomRangeShowsAndSavesPercent();
    void hoverLinkingBoxAndSliderFollowEachOther();
    void restoreDefaultsKeepsTheHoverTime();
};

void tst_MapOptionsPage::pageIsOfferedInTheOptions()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    // The page comes back through the second argument. QVERIFY leaves the test here if it is still
    // null, before anything below uses it.
    QVERIFY(page);
    // QList::value() gives an empty string when there is no second button, so a missing page fails
    // the comparison instead of reading past the end.
    QCOMPARE(MapSettingsFixture::buttonTitles(dialog).value(1), QStringLiteral("Ideamap View"));
    QCOMPARE(MapSettingsFixture::groupTitleOf(dialog), QStringLiteral("Ideamap View Settings"));
    QCOMPARE(page->helpPage(), QStringLiteral("ideamap_document_settings.html"));
    MMViewOptionsSubDialogFactory *factory = MMViewOptionsSubDialogFactory::instance();
    QVERIFY(factory);
    QCOMPARE(factory->icon().size(), QSize(48, 48));

    // The hidden groups stay hidden; the first tab is the one shown.
    QVERIFY(MapSettingsFixture::part<QWidget>(page, "initialMapSizeGB")->isHidden());
    // isHidden() is true only for a widget that was hidden itself. A test for !isVisible() would
    // also pass for a group that merely lies on a tab not shown.
    QVERIFY(MapSettingsFixture::part<QWidget>(page, "ideaIconSizeGB")->isHidden());
    QCOMPARE(MapSettingsFixture::part<QTabWidget>(page, "tabWidget")->currentIndex(), 0);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
    // The QPointer turns null if closing deletes the dialog, so the wait accepts both a deleted
    // and a merely hidden dialog.
    QTRY_VERIFY(!dialog || !dialog->isVisible());
}

void tst_MapOptionsPage::untouchedOkChangesNothing_data()
{
    QTest::addColumn<bool>("awkward");
    QTest::newRow("defaults") << false;
    // Values the controls round, clamp or cannot reach.
    QTest::newRow("values the controls cannot show") << true;
}

void tst_MapOptionsPage::untouchedOkChangesNothing()
{
    QFETCH(bool, awkward);
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    if (awkward) {
        mapOptions()->setIdeaIconBrightness(0.333);
        // The zoom boxes work in percent: 1.5 is 150 %, above the minimum box's top of 99.99, and
        // 0.123456 is 12.3456 %, below the maximum box's bottom of 100. The hover time of 40 lies
        // past the slider's end at 15, and a brightness of 0.333 falls between two whole slider
        // values. An OK that wrote back each control would change these options.
        mapOptions()->setMinZoomFactor(1.5);
        mapOptions()->setMaxZoomFactor(0.123456);
        mapOptions()->setLinkHoverTime(40);
        mapOptions()->setMaxIdeaIconSize(900);
        mapOptions()->setInitialCanvasWidth(20000);
    }
    // The values are read back from AppEnv instead of being repeated as literals, so the same
    // checks serve the defaults row and the awkward one.
    const double brightness = mapOptions()->ideaIconBrightness();
    const double minZoom = mapOptions()->minZoomFactor();
    const double maxZoom = mapOptions()->maxZoomFactor();
    const int hover = mapOptions()->linkHoverTime();
    const int iconSize = mapOptions()->maxIdeaIconSize();
    const int width = mapOptions()->initialCanvasWidth();

    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    QVERIFY(page);
    // The spy is created after the page is open, so it records what OK writes and not the setup
    // above. qOverload selects the signal variant that carries the option's name.
    QSignalSpy writes(mapOptions(), qOverload<int, const QString &>(&Orvan::OrvanBase::AppEnv::variableChanged));
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // Other pages of the dialog may store their own options; the map's are left alone.
    QStringList written;
    for (const QList<QVariant> &write : qAsConst(writes)) {
        const QString name = write.value(1).toString();
        if (mapOptionNames().contains(name))
            written.append(name);
    }
    QCOMPARE(written, QStringList());
    // An empty list shows only that no change was announced; these comparisons also catch a value
    // that changed without a signal.
    QCOMPARE(mapOptions()->ideaIconBrightness(), brightness);
    QCOMPARE(mapOptions()->minZoomFactor(), minZoom);
    QCOMPARE(mapOptions()->maxZoomFactor(), maxZoom);
    QCOMPARE(mapOptions()->linkHoverTime(), hover);
    QCOMPARE(mapOptions()->maxIdeaIconSize(), iconSize);
    QCOMPARE(mapOptions()->initialCanvasWidth(), width);
}

void tst_MapOptionsPage::brightnessSliderShowsAndSaves_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("shown");
    // A key of 0 stands for no key press; such a row checks that OK keeps the value just as it was
    // shown.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("moved");
    QTest::addColumn<double>("saved");

    QTest::newRow("0.7 shows 70") << 0.7 << 70 << 0 << 70 << 0.7;
    // An arrow key moves the slider by 25, so 50 becomes 75, and 75 / 100 is saved as 0.75.
    QTest::newRow("0.5, one step up to 75") << 0.5 << 50 << int(Qt::Key_Right) << 75 << 0.75;
    // In floating point 0.29 * 100 comes out just below 29, so cutting it to an int would show 28;
    // the row asks for rounding. One step down gives 29 - 25 = 4, saved as 0.04.
    QTest::newRow("0.29 shows 29, one step down") << 0.29 << 29 << int(Qt::Key_Left) << 4 << 0.04;
    // -100 is the slider's lowest value, so the key has nowhere to go and -1.0 is saved again.
    QTest::newRow("-1 stays at the dark end") << -1.0 << -100 << int(Qt::Key_Left) << -100 << -1.0;
}

void tst_MapOptionsPage::brightnessSliderShowsAndSaves()
{
    QFETCH(double, stored);
    QFETCH(int, shown);
    QFETCH(int, key);
    QFETCH(int, moved);
    QFETCH(double, saved);

    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    mapOptions()->setIdeaIconBrightness(stored);
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    QVERIFY(page);
    showMapOptionsTab(page, "IdeaStyleTab");
    auto *slider = MapSettingsFixture::part<QSlider>(page, "iconBrightnessSlider");
    QCOMPARE(slider->value(), shown);
    // The slider is enabled only while the icon background box is checked, and a disabled one
    // would not take the key press. The test therefore relies on that option being on at the
    // start.
    QVERIFY(slider->isEnabled());
    if (key)
        QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(slider->value(), moved);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(mapOptions()->ideaIconBrightness(), saved);
}

void tst_MapOptionsPage::iconBackgroundBoxSavesItsOwnOption()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    // Both options have to start switched on; otherwise the checks after OK could not tell which
    // of them the box had changed.
    QVERIFY(mapOptions()->ideaIconInBackground());
    QVERIFY(mapOptions()->autoTransparencyIdeaIcon());
    // 0.25 shows as 25, and one key step of 25 makes it 50, so the 0.5 expected at the end differs
    // from the value stored here.
    mapOptions()->setIdeaIconBrightness(0.25);
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    showMapOptionsTab(page, "IdeaStyleTab");
    auto *box = MapSettingsFixture::part<QCheckBox>(page, "ideaIconInBackgroundCB");
    auto *slider = MapSettingsFixture::part<QSlider>(page, "iconBrightnessSlider");
    QVERIFY(box->isChecked());

    MapSettingsFixture::clickBox(box);
    QVERIFY(!slider->isEnabled());
    MapSettingsFixture::clickBox(box);
    QVERIFY(slider->isEnabled());
    // The key is sent between the second and the third click because the slider accepts it only
    // while the box is checked. The third click then leaves the slider disabled at 50 when OK is
    // pressed.
    QTest::keyClick(slider, Qt::Key_Right);
    MapSettingsFixture::clickBox(box);
    QVERIFY(!slider->isEnabled());

    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // The box's own option changes, the picture transparency of dropped images does not; the
    // disabled slider's value is saved all the same.
    QVERIFY(!mapOptions()->ideaIconInBackground());
    QVERIFY(mapOptions()->autoTransparencyIdeaIcon());
    QCOMPARE(mapOptions()->ideaIconBrightness(), 0.5);

    // A new page shows what was saved.
    dialog = MapSettingsFixture::openOptionsPage(window, &page);
    // The controls are looked up again because box and slider belong to the first page, while page
    // now points to the new one.
    QVERIFY(!MapSettingsFixture::part<QCheckBox>(page, "ideaIconInBackgroundCB")->isChecked());
    QVERIFY(!MapSettingsFixture::part<QSlider>(page, "iconBrightnessSlider")->isEnabled());
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_MapOptionsPage::zoomRangeShowsAndSavesPercent()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    auto *minimum = MapSettingsFixture::part<QDoubleSpinBox>(page, "minZoomDSB");
    auto *maximum = MapSettingsFixture::part<QDoubleSpinBox>(page, "maxZoomDSB");
    // The default factors 0.05 and 4.0 appear as percent. Comparing the text also checks the two
    // decimals, which value() would not show.
    QCOMPARE(minimum->text(), QStringLiteral("5.00"));
    QCOMPARE(maximum->text(), QStringLiteral("400.00"));

    // The minimum takes no third digit before the point: it stays below 100 %.
    minimum->selectAll();
    // After 2 and 5 the field holds 25; the 0 would make it 250, above the limit of 99.99, so that
    // key is refused and 25 stays.
    QTest::keyClicks(minimum, QStringLiteral("250"));
    QTest::keyClick(minimum, Qt::Key_Tab);
    QCOMPARE(minimum->value(), 25.0);
    // Tab moved the focus away to finish the first entry, so the box needs the focus again, and
    // selectAll() lets the new digits replace the old ones.
    minimum->setFocus();
    minimum->selectAll();
    QTest::keyClicks(minimum, QStringLiteral("12.5"));
    QTest::keyClick(minimum, Qt::Key_Tab);
    maximum->setFocus();
    maximum->selectAll();
    QTest::keyClicks(maximum, QStringLiteral("800"));
    QTest::keyClick(maximum, Qt::Key_Tab);
    // The two ranges do not overlap, so a minimum entered here cannot exceed the maximum.
    QCOMPARE(minimum->maximum(), 99.99);
    QCOMPARE(maximum->minimum(), 100.0);

    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    // Saving divides by 100: 12.5 becomes 0.125 and 800 becomes 8.0.
    QCOMPARE(mapOptions()->minZoomFactor(), 0.125);
    QCOMPARE(mapOptions()->maxZoomFactor(), 8.0);
}

void tst_MapOptionsPage::hoverLinkingBoxAndSliderFollowEachOther()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    mapOptions()->setLinkHoverTime(0);
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    showMapOptionsTab(page, "LinkStyleTab");
    auto *box = MapSettingsFixture::part<QCheckBox>(page, "linkByHoverTimeCB");
    auto *slider = MapSettingsFixture::part<QSlider>(page, "linkByHoverTimeSlider");
    QVERIFY(!box->isChecked());
    QCOMPARE(slider->value(), 0);

    MapSettingsFixture::clickBox(box);
    // A slider value of 0 means off, so checking the box has to lift the slider to 1, the lowest
    // value that counts as on.
    QCOMPARE(slider->value(), 1);
    QTest::keyClick(slider, Qt::Key_End);
    QCOMPARE(slider->value(), 15);
    QVERIFY(box->isChecked());
    // Home takes the slider to 0, which unchecks the box without a click on it.
    QTest::keyClick(slider, Qt::Key_Home);
    QVERIFY(!box->isChecked());
    // Each press adds 1, so the slider goes from 0 to 2. The box is checked again on the way, and
    // the 2 is saved unscaled.
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_Right);
    QVERIFY(box->isChecked());
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(mapOptions()->linkHoverTime(), 2);

    // Unchecking the box switches linking by hovering off.
    dialog = MapSettingsFixture::openOptionsPage(window, &page);
    showMapOptionsTab(page, "LinkStyleTab");
    MapSettingsFixture::clickBox(MapSettingsFixture::part<QCheckBox>(page, "linkByHoverTimeCB"));
    QCOMPARE(MapSettingsFixture::part<QSlider>(page, "linkByHoverTimeSlider")->value(), 0);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(mapOptions()->linkHoverTime(), 0);
}

void tst_MapOptionsPage::restoreDefaultsKeepsTheHoverTime()
{
    MapSettingsFixture fixture;
    DocWindow *window = fixture.openWindow();
    Orvan::OrvanBase::AppEnv *o = mapOptions();
    // Each value set here differs from its default, so an option that restoring leaves out fails
    // its check below.
    o->setIdeaIconInBackground(false);
    o->setIdeaIconBrightness(-0.5);
    o->setAutoTransparencyIdeaIcon(false);
    o->setMaxIdeaIconSize(40);
    o->setRestrictIdeaIconSize(false);
    o->setMinZoomFactor(0.5);
    o->setMaxZoomFactor(2.0);
    o->setAnimateOpacityOfSelectedItems(false);
    o->setLinkHoverTime(11);
    MMViewOptionsDialog *page = nullptr;
    QPointer<SettingsDialog> dialog = MapSettingsFixture::openOptionsPage(window, &page);
    QVERIFY(page);

    // The options are checked before any button is pressed: restoring writes to AppEnv at once and
    // does not wait for OK.
    page->restoreDefaults();
    QVERIFY(o->ideaIconInBackground());
    QCOMPARE(o->ideaIconBrightness(), 0.7);
    QVERIFY(o->autoTransparencyIdeaIcon());
    QCOMPARE(o->maxIdeaIconSize(), 100);
    QVERIFY(o->restrictIdeaIconSize());
    QCOMPARE(o->minZoomFactor(), 0.05);
    QCOMPARE(o->maxZoomFactor(), 4.0);
    QVERIFY(o->animateOpacityOfSelectedItems());
    // The hover time belongs to the same page, yet the 11 set above must survive the restoring.
    QCOMPARE(o->linkHoverTime(), 11);
    MapSettingsFixture::press(dialog, QDialogButtonBox::Cancel);
}

// The class uses Q_OBJECT inside a source file, so the generated moc code has to be included after
// it, or its meta-object is missing at link time.
TW_TEST_MAIN(tst_MapOptionsPage)
#include "tst_mapoptionspage.moc"
