/*
 * Checks the map view options kept in the application environment: their defaults, when a change
 * is announced, what a reset leaves alone, and the typed signals. Each test gets the environment
 * through options() as an MMViewOptionsContainer, so setters called on it are observed through
 * AppEnv::variableChanged. The tests share one settings sandbox and rely on cleanup() to bring
 * back a fresh profile between them.
 */
#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "mapview/options/MMViewOptionsSignaller.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using Orvan::MMViewOptionsUI::MMViewOptionsContainer;
using Orvan::MMViewOptionsUI::MMViewOptionsSignaller;
using Orvan::OrvanBase::AppEnv;

class tst_MapViewOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void freshProfileReadsDefaults();
    void unchangedValueAnnouncesNothing();
    void resetKeepsHoverTime();
    void changesAreSignalledTyped();

private:
    // The environment's map view options, with a signaller following its changes.
    MMViewOptionsContainer *options();

    TestSupport::SettingsSandbox m_sandbox;
};

void tst_MapViewOptions::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without a valid
    // sandbox.
    QVERIFY(m_sandbox.isValid());
}

void tst_MapViewOptions::cleanup()
{
    // Singletons go before the clear, so anything one writes while being destroyed is wiped too;
    // the second pass removes any that came up during the clearing.
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

MMViewOptionsContainer *tst_MapViewOptions::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

void tst_MapViewOptions::freshProfileReadsDefaults()
{
    MMViewOptionsContainer *o = options();
    QCOMPARE(o->maxIdeaIconSize(), 100);
    QCOMPARE(o->ideaIconBrightness(), 0.7);
    QCOMPARE(o->minZoomFactor(), 0.05);
    QCOMPARE(o->maxZoomFactor(), 4.0);
    QCOMPARE(o->linkHoverTime(), 5);
    QVERIFY(o->restrictIdeaIconSize());
    QVERIFY(o->ideaIconInBackground());
    QVERIFY(o->autoTransparencyIdeaIcon());
    QVERIFY(o->animateOpacityOfSelectedItems());
}

void tst_MapViewOptions::unchangedValueAnnouncesNothing()
{
    MMViewOptionsContainer *o = options();
    QSignalSpy changes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    // These three values equal the defaults of a fresh profile, so setting them must count as no
    // change even though the test has stored nothing yet.
    o->setMaxIdeaIconSize(100);
    o->setIdeaIconBrightness(0.7);
    o->setAnimateOpacityOfSelectedItems(true);
    QCOMPARE(changes.count(), 0);
    // Going from 100 to 64 is a real change; the count of 1 also proves the spy was listening when
    // it recorded 0.
    o->setMaxIdeaIconSize(64);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(o->maxIdeaIconSize(), 64);
}

void tst_MapViewOptions::resetKeepsHoverTime()
{
    MMViewOptionsContainer *o = options();
    // All three values differ from their defaults (5, 4.0 and true), so the checks can tell a
    // reset option from a kept one.
    o->setLinkHoverTime(12);
    o->setMaxZoomFactor(8.0);
    o->setRestrictIdeaIconSize(false);
    o->resetToDefaults();
    QCOMPARE(o->linkHoverTime(), 12);
    QCOMPARE(o->maxZoomFactor(), 4.0);
    QVERIFY(o->restrictIdeaIconSize());
}

void tst_MapViewOptions::changesAreSignalledTyped()
{
    MMViewOptionsContainer *o = options();
    MMViewOptionsSignaller signaller(o);
    connect(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged), &signaller,
            &MMViewOptionsSignaller::handleVariableChanged);
    QSignalSpy brightness(&signaller, &MMViewOptionsSignaller::ideaIconBrightnessChanged);
    QSignalSpy hover(&signaller, &MMViewOptionsSignaller::linkByHoverTimeChanged);

    o->setIdeaIconBrightness(0.3);
    QCOMPARE(brightness.count(), 1);
    // The first argument of the first recorded emission, which carries the new value itself.
    QCOMPARE(brightness.first().first().toDouble(), 0.3);
    o->setLinkHoverTime(1);
    QCOMPARE(hover.count(), 1);
    QCOMPARE(hover.first().first().toInt(), 1);

    // Another group's change with an option's name is not the map view's.
    signaller.handleVariableChanged(7, QStringLiteral("linkhovertime"));
    QCOMPARE(hover.count(), 1);
}

TW_TEST_MAIN(tst_MapViewOptions)
#include "tst_mapviewoptions.moc"
