/*
 * Checks which features, node types and appearance defaults are reported once
 * FeatureManager::create() has run, and how the EnabledFeatures and DisabledFeatures texts in the
 * user settings alter the feature set. Qt Test runs a data-driven slot once for each row of its
 * _data slot. Settings have to be stored before create(), because a later create() leaves the
 * existing manager as it is. Manager and settings are reached through static functions and so are
 * shared between tests, which is why cleanup() resets both after every test and every data row.
 */
#include <QTest>

#include "core/Settings.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::FeatureMan::FeatureManager;
using Orvan::FeatureMan::Features;

class tst_FeatureManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fixedSet_data();
    void fixedSet();
    void adjustedByUserStore_data();
    void adjustedByUserStore();
    void setByKeySetsEveryRowOfTheKey();
    void secondCreateKeepsTheFirstSet();
    void withoutManagerAnswersFalse();
    void nodeTypes_data();
    void nodeTypes();
    void appearanceDefaults();

private:
    TestSupport::SettingsSandbox m_sandbox;
};

void tst_FeatureManager::initTestCase()
{
    // A default-constructed QSettings finds its storage by the organization and application names,
    // so they are set before any test touches the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("FeatureTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
}

void tst_FeatureManager::cleanup()
{
    // Values left behind by one test could be read by create() in a later one. The null check lets
    // the teardown below run even when there are no user settings.
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

void tst_FeatureManager::fixedSet_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("brainstorming") << 89 << true;
    QTest::newRow("layers") << 140 << true;
    QTest::newRow("ribbon") << 216 << true;
    QTest::newRow("flat svg buttons") << 209 << true;
    QTest::newRow("read from settings") << 218 << true;
    QTest::newRow("kids style") << 184 << false;
    QTest::newRow("button size 16 only") << 199 << false;
    QTest::newRow("2018 button set") << 208 << false;
    QTest::newRow("load startup file") << 180 << false;
    QTest::newRow("access control") << 77 << false;
    QTest::newRow("any features") << 222 << false;
    QTest::newRow("unused id") << 57 << false;
    // The remaining ids belong to no feature. Out-of-range values, whether 223, 500 or -1, must
    // answer false just like a feature that is off.
    QTest::newRow("category heading") << 0 << false;
    QTest::newRow("past the table") << 223 << false;
    QTest::newRow("past the bits") << 500 << false;
    QTest::newRow("negative") << -1 << false;
}

void tst_FeatureManager::fixedSet()
{
    QFETCH(int, id);
    QFETCH(bool, enabled);
    FeatureManager::create();
    QCOMPARE(FeatureManager::isEnabled(id), enabled);
}

void tst_FeatureManager::adjustedByUserStore_data()
{
    QTest::addColumn<QString>("enabledText");
    QTest::addColumn<QString>("disabledText");
    QTest::addColumn<QList<int>>("on");
    QTest::addColumn<QList<int>>("off");
    // Enabled keys are separated by semicolons, disabled ones by commas. The empty entry between
    // the two semicolons is skipped, so 184 and 183 go on while 95 and 96 go off.
    QTest::newRow("both keys")
        << QStringLiteral("KidsStyle;;LargeButtons") << QStringLiteral("Zoom,ZoomFactor")
        << QList<int>{184, 183} << QList<int>{95, 96};
    // Without a comma the whole text counts as one unknown key, so 95 and 96 keep their default of
    // on.
    QTest::newRow("wrong separator disables nothing")
        << QString() << QStringLiteral("Zoom;ZoomFactor") << QList<int>{95, 96} << QList<int>{};
    // The disabled list wins over the enabled one.
    QTest::newRow("named in both ends off")
        << QStringLiteral("KidsStyle") << QStringLiteral("KidsStyle") << QList<int>{} << QList<int>{184};
    QTest::newRow("unknown and category keys ignored")
        << QStringLiteral("NoSuchFeature;FileFeatures") << QString() << QList<int>{} << QList<int>{0, 57};
    QTest::newRow("keys are case-sensitive")
        << QStringLiteral("kidsstyle") << QStringLiteral("zoom") << QList<int>{95} << QList<int>{184};
}

void tst_FeatureManager::adjustedByUserStore()
{
    QFETCH(QString, enabledText);
    QFETCH(QString, disabledText);
    QFETCH(QList<int>, on);
    QFETCH(QList<int>, off);

    QSettings *user = Orvan::Util::Settings::userSettings();
    QVERIFY(user);
    user->setValue(QStringLiteral("EnabledFeatures"), enabledText);
    user->setValue(QStringLiteral("DisabledFeatures"), disabledText);
    FeatureManager::create();

    // The key is the failure message because the row name does not tell which id of the list
    // failed.
    for (int id : on)
        QVERIFY2(FeatureManager::isEnabled(id), qPrintable(Features::key(id)));
    for (int id : off)
        QVERIFY2(!FeatureManager::isEnabled(id), qPrintable(Features::key(id)));
}

// A key may cover several ids: Buttons2015 stands for 207 and 208, and one call must switch both.
// The neighbour 206 shows that the change does not spill over. This works on a bare Features
// object, with no manager involved.
void tst_FeatureManager::setByKeySetsEveryRowOfTheKey()
{
    Features features;
    features.setByKey(QStringLiteral("Buttons2015"), true);
    QVERIFY(features.testBit(207));
    QVERIFY(features.testBit(208));
    QVERIFY(!features.testBit(206));
    features.setByKey(QStringLiteral("Buttons2015"), false);
    QVERIFY(!features.testBit(207));
    QVERIFY(!features.testBit(208));
}

void tst_FeatureManager::secondCreateKeepsTheFirstSet()
{
    FeatureManager::create();
    FeatureManager *first = FeatureManager::instance();
    // Stored after the first create(), this would turn 184 on if the second create() read the
    // settings again.
    Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("EnabledFeatures"), QStringLiteral("KidsStyle"));
    FeatureManager::create();
    QCOMPARE(FeatureManager::instance(), first);
    QVERIFY(!FeatureManager::isEnabled(184));
}

void tst_FeatureManager::withoutManagerAnswersFalse()
{
    // Each ignoreMessage() covers one warning and must precede the call that emits it; a warning
    // that never comes fails the test. The test also depends on cleanup() having removed the
    // managers of earlier tests.
    QTest::ignoreMessage(QtWarningMsg, "Fatal error: No FeatureManager found");
    QVERIFY(!FeatureManager::isEnabled(89));
    QTest::ignoreMessage(QtWarningMsg, "Fatal error: No FeatureManager found");
    QVERIFY(!FeatureManager::isNodeTypeEnabled(1));
    QTest::ignoreMessage(QtWarningMsg, "Fatal error: No FeatureManager found");
    QVERIFY(!FeatureManager::instance());
}

void tst_FeatureManager::nodeTypes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("creatable");
    QTest::newRow("text") << 1 << true;
    QTest::newRow("image") << 128 << true;
    QTest::newRow("list of images") << 256 << true;
    // 3 is 1 | 2, both valid kinds, yet a combination is not accepted as a kind.
    QTest::newRow("no such kind") << 3 << false;
    QTest::newRow("zero") << 0 << false;
}

void tst_FeatureManager::nodeTypes()
{
    QFETCH(int, kind);
    QFETCH(bool, creatable);
    FeatureManager::create();
    QCOMPARE(FeatureManager::isNodeTypeEnabled(kind), creatable);
    // QList comparison is ordered, so this fixes the sequence of the kinds as well as their
    // presence.
    QCOMPARE(FeatureManager::enabledNodeTypes(), (QList<int>{8, 16, 32, 64, 128, 256, 4, 1, 2}));
}

void tst_FeatureManager::appearanceDefaults()
{
    FeatureManager::create();
    QCOMPARE(FeatureManager::defaultShapeName(), QStringLiteral("circle"));
    QCOMPARE(FeatureManager::defaultIdeaFillColor(), QColor(255, 0, 255));
    QCOMPARE(FeatureManager::defaultCanvasColor(), QColor(Qt::white));
    const QList<QColor> palette = FeatureManager::paletteColors();
    QCOMPARE(palette.size(), 11);
    QCOMPARE(palette.first(), QColor(QStringLiteral("#fd8a5e")));
    QCOMPARE(palette.last(), QColor(QStringLiteral("#c6c694")));
    // family() returns the requested name, not the font the system resolves it to, so Arial need
    // not be installed.
    QCOMPARE(FeatureManager::defaultFont().family(), QStringLiteral("Arial"));
    QCOMPARE(FeatureManager::defaultFont().pointSize(), 12);
}

TW_TEST_GUILESS_MAIN(tst_FeatureManager)
#include "tst_featuremanager.moc"
