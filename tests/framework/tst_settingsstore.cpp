/*
 * Checks the settings store: which signals a change gives, what reaches the user's QSettings and
 * in which form, and what export and import let through. freshStore() fetches the singleton and
 * registers the defaults table; a test then sets values, has them written by writeAll(), the timer
 * or the store's destruction, and looks at the user settings directly or through a new store.
 * StoreRecorder turns the store's signals into one ordered list of strings. The user settings
 * outlive a store, so the order of deleting the store and clearing them matters. The last tests
 * cover a proxy in front of the store and a signaller that listens to it.
 */
#include <QDomDocument>
#include <QFont>
#include <QSignalSpy>
#include <QTest>

#include "core/Settings.h"
#include "core/VariableDefCatalogue.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/options/SettingsContainer.h"
#include "framework/settings/SettingsVariableContainerProxy.h"
#include "framework/settings/SettingsVariableContainerSingleton.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

using Orvan::UIUtil::SettingDefault;
using Orvan::UIUtil::SettingsContainer;
using Orvan::UIUtil::SettingsVariableContainerProxy;
using Orvan::UIUtil::SettingsVariableContainerSingleton;
using Orvan::Util::VariableDef;

namespace {

// After the name come the group, the type and the scope. In the two flags that follow, skippedDef
// and privateDef differ from the rest: the first has true for the fourth-to-fifth step and is not
// written by writeAll(), the second ends in false and is not exported. The table below keeps the
// addresses of these objects, so they must live as long as it does.
const VariableDef intervalDef("autosaveintervalsecs", 7, VariableDef::Int, 2, false, true);
const VariableDef zoomDef("Zoom", 5, VariableDef::Double, 2, false, true);
const VariableDef autosaveDef("autosave", 7, VariableDef::Bool, 2, false, true);
const VariableDef sizeDef("mainwindowsize", 7, VariableDef::Size, 2, false, true);
// The %1 stands for an index, which is passed apart from the definition. Signals carry the name
// with the %1 still in it.
const VariableDef paletteDef("palette%1", 10, VariableDef::Color, 2, false, true);
const VariableDef skippedDef("lastvisitedclipartfolder", 7, VariableDef::String, 2, true, true);
const VariableDef privateDef("mainprogramfolder", 7, VariableDef::String, 2, false, false);
const VariableDef passwordDef("password", 7, VariableDef::String, 2, false, true);
const VariableDef protectDef("protectfileproperties", 7, VariableDef::Bool, 2, false, true);
const VariableDef folderDef("userdocumentsfolder", 7, VariableDef::String, 2, false, true);
const VariableDef titleDef("title", 7, VariableDef::String, 2, false, true);
// A separate setting from zoomDef, whose name differs by its capital letter. An imported "zoom12"
// belongs to this family, with 12 as the index. zoom12Def has the same text as a plain name; it
// stays out of the table because one test needs it without the family.
const VariableDef zoomFamilyDef("zoom", 5, VariableDef::Int, 2, false, true);
const VariableDef zoom12Def("zoom12", 5, VariableDef::Int, 2, false, true);

// Defaults are given as text and read back in the type of the definition: "30" becomes the int 30.
// The null pair closes the table, so new entries go above it.
const SettingDefault defaults[] = {
    {&intervalDef, "30"},
    {&zoomDef, "1.5"},
    {&autosaveDef, "true"},
    {&sizeDef, "0,0"},
    {&paletteDef, "#ff0000"},
    {&skippedDef, ""},
    {&privateDef, ""},
    {&passwordDef, ""},
    {&protectDef, "false"},
    {&folderDef, ""},
    {&titleDef, ""},
    {&zoomFamilyDef, "0"},
    {nullptr, nullptr},
};

// A setting takes two keys, for example Settings/title/Type and Settings/title/Value, so that the
// text can be turned back into the right type.
QString typeKey(const QString &name) { return QLatin1String("Settings/") + name + QLatin1String("/Type"); }
QString valueKey(const QString &name) { return QLatin1String("Settings/") + name + QLatin1String("/Value"); }

} // namespace

// Records every signal of the store in order, as "signal:arguments".
class StoreRecorder : public QObject
{
    Q_OBJECT
public:
    explicit StoreRecorder(SettingsVariableContainerSingleton *store)
    {
        using Store = SettingsVariableContainerSingleton;
        // variableChanged has three overloads, and qOverload picks each by its argument types.
        // Store and recorder live in the same thread, so the lambdas run inside the call that
        // changes the value and the events are there when it returns. With this as the context,
        // the connections end with the recorder.
        connect(store, qOverload<const QString &>(&Store::variableChanged), this,
                [this](const QString &name) { events << QStringLiteral("changed:") + name; });
        connect(store, &Store::variableAdded, this,
                [this](const QString &name) { events << QStringLiteral("added:") + name; });
        connect(store, qOverload<int>(&Store::variableChanged), this,
                [this](int group) { events << QStringLiteral("group:") + QString::number(group); });
        connect(store, qOverload<int, const QString &>(&Store::variableChanged), this,
                [this](int group, const QString &name) {
                    events << QStringLiteral("groupname:") + QString::number(group) + QLatin1Char(',') + name;
                });
    }
    QStringList events;
};

class tst_SettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void unchangedValueEmitsNothing();
    void changeAnnouncesByNameAndGroup();
    void firstValueWithoutDefaultIsAdded();
    void indexedVariablesStayInMemory();
    void storedForms_data();
    void storedForms();
    void unreadableStoredTypeIsMissing();
    void writeAllSkipsUnsavedDefinitions();
    void writeBackAfterTwoSeconds();
    void shutdownWritesEverything();
    void removeFallsBackToDefault();
    void clearForgetsStoredValues();
    void exportSortedAndEscaped();
    void exportSkipsPrivateSettings();
    void importAppliesIndexedNames();
    void importIgnoresDigitsWithoutFamily();
    void importSkipsProtectedSettings();
    void exportImportRoundTrip();
    void definitionFallsBackToCatalogue();
    void proxyLoadsThroughStore();
    void proxyWithoutStore();
    void signallerFollowsFirstChangeOfAnOption();

private:
    SettingsVariableContainerSingleton *freshStore();

    TestSupport::SettingsSandbox m_sandbox;
};

void tst_SettingsStore::initTestCase()
{
    // QSettings by default finds its storage through the organization and application names, so
    // they are set before the first test asks for a store.
    QCoreApplication::setOrganizationName(QStringLiteral("TwTests"));
    QCoreApplication::setApplicationName(QStringLiteral("StoreTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.1"));
}

void tst_SettingsStore::cleanup()
{
    // The store writes its values back while it is torn down, so empty the user
    // store only afterwards.
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    // The user settings were used after the first teardown, so a second pass clears away whatever
    // that call may have set up again.
    TestSupport::SingletonTeardown::destroyAll();
}

// Returns the existing store if there is one; a test that wants to play a new run has to delete
// the old store first. The container is needed just for registering: the defaults stay with the
// store after it is gone.
SettingsVariableContainerSingleton *tst_SettingsStore::freshStore()
{
    SettingsVariableContainerSingleton *store = SettingsVariableContainerSingleton::instance();
    SettingsContainer registration(store, store->variableTable());
    registration.addVariables(defaults);
    return store;
}

void tst_SettingsStore::unchangedValueEmitsNothing()
{
    SettingsVariableContainerSingleton *store = freshStore();
    StoreRecorder recorder(store);
    QCOMPARE(store->value(intervalDef), QVariant(30));
    // The value equals the default. That counts as the current value although nothing was ever
    // set, so there is no change to announce or to save.
    store->setVariable(intervalDef, 30);
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(!store->isDirty());
}

void tst_SettingsStore::changeAnnouncesByNameAndGroup()
{
    SettingsVariableContainerSingleton *store = freshStore();
    StoreRecorder recorder(store);
    // One change gives three signals in a fixed order: the name, the group, then both together. 7
    // is the group in intervalDef.
    store->setVariable(intervalDef, 45);
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("changed:autosaveintervalsecs"), QStringLiteral("group:7"),
                                           QStringLiteral("groupname:7,autosaveintervalsecs")}));
    QVERIFY(store->isDirty());
    QCOMPARE(store->value(intervalDef), QVariant(45));
}

void tst_SettingsStore::firstValueWithoutDefaultIsAdded()
{
    SettingsVariableContainerSingleton *store = freshStore();
    StoreRecorder recorder(store);
    // This name has neither a definition nor a default, so there is no old value and the first one
    // is reported as added, not changed.
    store->setVariable(QStringLiteral("lonely"), QStringLiteral("lonely"), QStringLiteral("x"));
    QCOMPARE(recorder.events, QStringList{QStringLiteral("added:lonely")});
    QVERIFY(store->isDirty());
    // Without a definition a change is announced by name only.
    store->setVariable(QStringLiteral("lonely"), QStringLiteral("lonely"), QStringLiteral("y"));
    QCOMPARE(recorder.events.last(), QStringLiteral("changed:lonely"));
    // Two events in all, so no group signal came with the change.
    QCOMPARE(recorder.events.size(), 2);
}

void tst_SettingsStore::indexedVariablesStayInMemory()
{
    SettingsVariableContainerSingleton *store = freshStore();
    StoreRecorder recorder(store);
    // Unlike intervalDef, an indexed variable is reported as added on its first value even though
    // its definition has a default.
    store->setVariable(paletteDef, 3, QColor(Qt::blue));
    store->setVariable(paletteDef, 3, QColor(Qt::green));
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("added:palette%1"), QStringLiteral("changed:palette%1")}));
    QCOMPARE(store->value(paletteDef, 3), QVariant(QColor(Qt::green)));

    store->writeAll();
    // palette3 is the name that index 3 would give. Neither the user settings nor the export may
    // hold the value.
    QVERIFY(!Orvan::Util::Settings::userSettings()->contains(typeKey(QStringLiteral("palette3"))));
    QVERIFY(store->exportVariables().isEmpty());
}

void tst_SettingsStore::storedForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("valueText");   // empty: not checked (streamed bytes)

    // Sizes and points become two numbers with a comma between them, and a real number without a
    // fraction loses its decimals, so 2.0 gives "2". Colours become hex digits: 255, 0, 128 gives
    // ff, 00, 80.
    QTest::newRow("string") << QVariant(QStringLiteral("a b")) << QStringLiteral("String") << QStringLiteral("a b");
    QTest::newRow("int") << QVariant(-7) << QStringLiteral("Int") << QStringLiteral("-7");
    QTest::newRow("bool") << QVariant(true) << QStringLiteral("Bool") << QStringLiteral("true");
    QTest::newRow("double") << QVariant(2.25) << QStringLiteral("Double") << QStringLiteral("2.25");
    QTest::newRow("size") << QVariant(QSize(800, 600)) << QStringLiteral("Size") << QStringLiteral("800,600");
    QTest::newRow("size real") << QVariant(QSizeF(1.5, 2)) << QStringLiteral("SizeF") << QStringLiteral("1.5,2");
    QTest::newRow("point") << QVariant(QPoint(-3, 4)) << QStringLiteral("Point") << QStringLiteral("-3,4");
    QTest::newRow("point real") << QVariant(QPointF(0.5, 1)) << QStringLiteral("PointF") << QStringLiteral("0.5,1");
    QTest::newRow("colour") << QVariant(QColor(255, 0, 128)) << QStringLiteral("Color") << QStringLiteral("#ff0080");
    // A list and a rectangle are streamed, so their bytes are not compared here. storedForms()
    // still checks that they read back equal.
    QTest::newRow("list of two") << QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                 << QStringLiteral("ComplexVariant") << QString();
    QTest::newRow("rectangle") << QVariant(QRect(1, 2, 3, 4)) << QStringLiteral("ComplexVariant") << QString();
}

void tst_SettingsStore::storedForms()
{
    QFETCH(QVariant, value);
    QFETCH(QString, typeText);
    QFETCH(QString, valueText);

    // Declared as String although most rows hold something else: the stored type follows the
    // value, so the row with -7 gives "Int".
    const VariableDef def("roundtrip", 7, VariableDef::String, 2, false, true);
    SettingsVariableContainerSingleton *store = freshStore();
    // The definition is needed for writeAll() to save the value, since names without one are
    // skipped. The default is an invalid QVariant.
    store->addDefinition(def, QVariant());
    store->setVariable(def, value);
    store->writeAll();

    QSettings *user = Orvan::Util::Settings::userSettings();
    QCOMPARE(user->value(typeKey(def.name())).toString(), typeText);
    if (!valueText.isEmpty())
        QCOMPARE(user->value(valueKey(def.name())).toString(), valueText);

    // A new run reads it back from the user store.
    delete store;
    store = freshStore();
    QCOMPARE(store->value(def), value);
}

void tst_SettingsStore::unreadableStoredTypeIsMissing()
{
    // Written before the store exists, as if an earlier run had left it. A type name the store
    // cannot read makes the lookup by name fail as though nothing were stored.
    QSettings *user = Orvan::Util::Settings::userSettings();
    user->setValue(typeKey(QStringLiteral("title")), QStringLiteral("NoSuchType"));
    user->setValue(valueKey(QStringLiteral("title")), QStringLiteral("x"));
    SettingsVariableContainerSingleton *store = freshStore();
    QVERIFY(!store->value(QStringLiteral("title")).isValid());
    QVERIFY(!store->contains(QStringLiteral("title")));
}

void tst_SettingsStore::writeAllSkipsUnsavedDefinitions()
{
    SettingsVariableContainerSingleton *store = freshStore();
    const VariableDef scopeOne(QStringLiteral("transient"), 7, VariableDef::String, 1, false, true);
    store->addDefinition(scopeOne, QVariant());
    // Three of these four values must stay out of the user settings: skippedDef because of its
    // flag, "transient" because of scope 1 and "undeclared" because it has no definition. The
    // title shows that the same writeAll() did write.
    store->setVariable(skippedDef, QStringLiteral("/clip"));
    store->setVariable(scopeOne, QStringLiteral("t"));
    store->setVariable(titleDef, QStringLiteral("kept"));
    store->setVariable(QStringLiteral("undeclared"), QStringLiteral("undeclared"), 1);
    store->writeAll();

    QSettings *user = Orvan::Util::Settings::userSettings();
    QCOMPARE(user->value(valueKey(QStringLiteral("title"))).toString(), QStringLiteral("kept"));
    QVERIFY(!user->contains(typeKey(skippedDef.name())));
    QVERIFY(!user->contains(typeKey(QStringLiteral("transient"))));
    QVERIFY(!user->contains(typeKey(QStringLiteral("undeclared"))));
}

void tst_SettingsStore::writeBackAfterTwoSeconds()
{
    SettingsVariableContainerSingleton *store = freshStore();
    store->setVariable(titleDef, QStringLiteral("later"));
    QSettings *user = Orvan::Util::Settings::userSettings();
    // A change is not written at once; it waits for the delayed write.
    QVERIFY(!user->contains(valueKey(QStringLiteral("title"))));
    QElapsedTimer timer;
    timer.start();
    // The macro keeps the event loop running while it waits. A plain sleep would not let a timer
    // fire.
    QTRY_VERIFY_WITH_TIMEOUT(user->contains(valueKey(QStringLiteral("title"))), 5000);
    // The bound lies below two seconds because the clock was started only after the change.
    QVERIFY(timer.elapsed() >= 1500);
    QVERIFY(!store->isDirty());
}

void tst_SettingsStore::shutdownWritesEverything()
{
    SettingsVariableContainerSingleton *store = freshStore();
    store->setVariable(titleDef, QStringLiteral("at exit"));
    // No writeAll() and no waiting here: the value gets out because the store writes back while it
    // is destroyed. The store pointer is dangling from here on, so the check goes to the user
    // settings.
    TestSupport::SingletonTeardown::destroyAll();
    QSettings *user = Orvan::Util::Settings::userSettings();
    QCOMPARE(user->value(valueKey(QStringLiteral("title"))).toString(), QStringLiteral("at exit"));
}

void tst_SettingsStore::removeFallsBackToDefault()
{
    SettingsVariableContainerSingleton *store = freshStore();
    StoreRecorder recorder(store);
    store->setVariable(intervalDef, 90);
    store->writeAll();
    recorder.events.clear();

    // Removing is silent, although the value goes from 90 back to 30. The stored keys disappear at
    // once, without another writeAll().
    store->removeVariable(intervalDef);
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(!Orvan::Util::Settings::userSettings()->contains(typeKey(intervalDef.name())));
    QCOMPARE(store->value(intervalDef), QVariant(30));

    // This name has no default to fall back on, so after the removal its value is invalid.
    store->setVariable(QStringLiteral("lonely"), QStringLiteral("lonely"), 1);
    store->removeVariable(QStringLiteral("lonely"), QStringLiteral("lonely"));
    QVERIFY(!store->value(QStringLiteral("lonely")).isValid());
}

void tst_SettingsStore::clearForgetsStoredValues()
{
    SettingsVariableContainerSingleton *store = freshStore();
    store->setVariable(titleDef, QStringLiteral("gone"));
    store->writeAll();
    // Drops the values in memory and the stored keys together. The defaults stay, so the title
    // reads as its default afterwards and not as an invalid value.
    QVERIFY(store->reset());
    QVERIFY(store->variableNames().isEmpty());
    QSettings *user = Orvan::Util::Settings::userSettings();
    QVERIFY(!user->contains(typeKey(QStringLiteral("title"))));
    QCOMPARE(store->value(titleDef), QVariant(QString()));
}

void tst_SettingsStore::exportSortedAndEscaped()
{
    SettingsVariableContainerSingleton *store = freshStore();
    // Set in another order than the export returns, which sorts by name with capitals first:
    // "Zoom" comes before "autosave".
    store->setVariable(autosaveDef, false);
    store->setVariable(zoomDef, 2.5);
    store->setVariable(titleDef, QStringLiteral("a & \"b\" <c>"));
    store->setVariable(sizeDef, QSize(10, 20));

    const QStringList lines = store->exportVariables();
    // One line for each setting that was set here; those left at their defaults do not appear.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("<Variable name=\"Zoom\" type=\"Double\" value=\"2.5\" />\n"));
    QCOMPARE(lines.at(1), QStringLiteral("<Variable name=\"autosave\" type=\"Bool\" value=\"false\" />\n"));
    // A size is exported as streamed bytes, while writeAll() stores it as text such as "800,600".
    // Only the start and the end of the line are compared.
    QVERIFY(lines.at(2).startsWith(QStringLiteral("<Variable name=\"mainwindowsize\" type=\"ComplexVariant\"><![CDATA[")));
    QVERIFY(lines.at(2).endsWith(QStringLiteral("]]></Variable>\n")));
    // The value stands in a quoted attribute. Without the escapes the first quote would end it,
    // and the XML could not be read back.
    QCOMPARE(lines.at(3), QStringLiteral("<Variable name=\"title\" type=\"String\" "
                                         "value=\"a &amp; &quot;b&quot; &lt;c&gt;\" />\n"));
}

void tst_SettingsStore::exportSkipsPrivateSettings()
{
    SettingsVariableContainerSingleton *store = freshStore();
    store->setVariable(privateDef, QStringLiteral("/opt/program"));
    // The password stays out although its flags are the same as those of titleDef, which is
    // exported.
    store->setVariable(passwordDef, QStringLiteral("secret"));
    store->setVariable(QStringLiteral("undeclared"), QStringLiteral("undeclared"), 1);
    // Exported, although importSkipsProtectedSettings() shows that an import ignores the same
    // name.
    store->setVariable(protectDef, true);
    // Joined into one text, so that each check below searches all lines for names and values
    // alike.
    const QString exported = store->exportVariables().join(QString());
    QVERIFY(!exported.contains(QStringLiteral("mainprogramfolder")));
    QVERIFY(!exported.contains(QStringLiteral("password")));
    QVERIFY(!exported.contains(QStringLiteral("secret")));
    QVERIFY(!exported.contains(QStringLiteral("undeclared")));
    QVERIFY(exported.contains(QStringLiteral("protectfileproperties")));
}

void tst_SettingsStore::importAppliesIndexedNames()
{
    SettingsVariableContainerSingleton *store = freshStore();
    QDomDocument doc;
    // The variables lie two levels deep here, while the next test has one as the root element.
    // Both are found, so the depth does not matter.
    QVERIFY(doc.setContent(QStringLiteral(
        "<Profile><Settings>"
        "<Variable name=\"zoom12\" type=\"Int\" value=\"7\" />"
        "<Variable name=\"autosaveintervalsecs\" type=\"Int\" value=\"60\" />"
        "<Variable name=\"nosuchsetting\" type=\"Int\" value=\"1\" />"
        "</Settings></Profile>")));
    // The unknown name is passed over without making the import fail.
    QVERIFY(store->importVariables(&doc));
    // "zoom12" is not registered in this test, so the digits at the end are split off: family
    // "zoom", index 12.
    QCOMPARE(store->value(zoomFamilyDef, 12), QVariant(7));
    QCOMPARE(store->value(intervalDef), QVariant(60));
    QVERIFY(!store->variableNames().contains(QStringLiteral("nosuchsetting")));
    QVERIFY(!store->importVariables(nullptr));
}

void tst_SettingsStore::importIgnoresDigitsWithoutFamily()
{
    // Does without freshStore(), because that would register the "zoom" family. The digits of
    // "zoom12" are taken as an index even though the full name is defined, and with no family to
    // put it in the entry is dropped. The import still reports success.
    SettingsVariableContainerSingleton *store = SettingsVariableContainerSingleton::instance();
    store->addDefinition(zoom12Def, QVariant(0));
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<Variable name=\"zoom12\" type=\"Int\" value=\"7\" />")));
    QVERIFY(store->importVariables(&doc));
    QVERIFY(store->variableNames().isEmpty());
    QCOMPARE(store->value(zoom12Def), QVariant(0));
}

void tst_SettingsStore::importSkipsProtectedSettings()
{
    SettingsVariableContainerSingleton *store = freshStore();
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<Profile>"
        "<Variable name=\"mainprogramfolder\" type=\"String\" value=\"/tmp/evil\" />"
        "<Variable name=\"userdocumentsfolder\" type=\"String\" value=\"/tmp/evil\" />"
        "<Variable name=\"password\" type=\"String\" value=\"x\" />"
        "<Variable name=\"protectfileproperties\" type=\"Bool\" value=\"true\" />"
        "<Variable name=\"title\" type=\"String\" value=\"welcome\" />"
        "</Profile>")));
    // The first four entries are passed over although their names are registered; the title after
    // them shows that the import carries on. Folder and password have the same flags as the title,
    // so the flags alone do not decide this.
    QVERIFY(store->importVariables(&doc));
    QCOMPARE(store->value(privateDef).toString(), QString());
    QCOMPARE(store->value(folderDef).toString(), QString());
    QCOMPARE(store->value(passwordDef).toString(), QString());
    QCOMPARE(store->value(protectDef), QVariant(false));
    QCOMPARE(store->value(titleDef).toString(), QStringLiteral("welcome"));
}

void tst_SettingsStore::exportImportRoundTrip()
{
    SettingsVariableContainerSingleton *store = freshStore();
    store->setVariable(zoomDef, 0.75);
    store->setVariable(autosaveDef, false);
    store->setVariable(sizeDef, QSize(1024, 768));
    store->setVariable(titleDef, QStringLiteral("<&>"));
    // The export is a list of separate elements, and an XML document needs a single root, so they
    // are wrapped in one.
    const QString xml = QStringLiteral("<Profile>") + store->exportVariables().join(QString())
                        + QStringLiteral("</Profile>");

    // The store has to go before the user settings are cleared, since it writes its values back
    // when destroyed. The other way round the old values would return, and the checks could pass
    // without the import doing anything.
    delete store;
    Orvan::Util::Settings::userSettings()->clear();
    store = freshStore();
    QDomDocument doc;
    QVERIFY(doc.setContent(xml));
    QVERIFY(store->importVariables(&doc));
    QCOMPARE(store->value(zoomDef), QVariant(0.75));
    QCOMPARE(store->value(autosaveDef), QVariant(false));
    QCOMPARE(store->value(sizeDef), QVariant(QSize(1024, 768)));
    QCOMPARE(store->value(titleDef), QVariant(QStringLiteral("<&>")));
}

void tst_SettingsStore::definitionFallsBackToCatalogue()
{
    SettingsVariableContainerSingleton *store = freshStore();
    // Known to the catalogue but not registered with the store, so group 12 can come only from
    // there. A name that neither knows gives an empty definition with group -1.
    Orvan::Util::VariableDefCatalogue::add(VariableDef("catalogued", 12, VariableDef::String, 2, false, true));
    QCOMPARE(store->definition(QStringLiteral("autosaveintervalsecs")).group(), 7);
    QCOMPARE(store->definition(QStringLiteral("catalogued")).group(), 12);
    const VariableDef missing = store->definition(QStringLiteral("nowhere"));
    QVERIFY(missing.name().isEmpty());
    QCOMPARE(missing.group(), -1);
}

void tst_SettingsStore::proxyLoadsThroughStore()
{
    SettingsVariableContainerSingleton *store = freshStore();
    // Written past the store after it was made, so the value is found only if the lookup goes on
    // to the user settings.
    Orvan::Util::Settings::userSettings()->setValue(typeKey(QStringLiteral("title")), QStringLiteral("String"));
    Orvan::Util::Settings::userSettings()->setValue(valueKey(QStringLiteral("title")), QStringLiteral("stored"));
    const SettingsVariableContainerProxy proxy(store);
    QCOMPARE(proxy.value(titleDef), QVariant(QStringLiteral("stored")));
    // The store now holds the name itself: the proxy had it loaded there and did not read the user
    // settings on its own.
    QVERIFY(store->variableNames().contains(QStringLiteral("title")));
}

void tst_SettingsStore::proxyWithoutStore()
{
    SettingsVariableContainerSingleton *store = freshStore();
    SettingsVariableContainerProxy proxy(store);
    QVERIFY(proxy.variableTable());
    // The proxy does not own the store and has to notice that it is gone. From here on its lookups
    // give invalid, null or empty results.
    delete store;
    QVERIFY(!proxy.value(titleDef).isValid());
    QVERIFY(!proxy.contains(titleDef));
    QVERIFY(!proxy.variableTable());
    QVERIFY(proxy.variableNames().isEmpty());
    QVERIFY(!proxy.reset());
    // There is nothing to compare afterwards; the call just has to return without a store behind
    // it.
    proxy.setVariable(titleDef, QStringLiteral("nowhere"));

    // Has to come before the warning is given. Qt Test also fails the test if the announced
    // message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "Fatal error, must supply container");
    SettingsVariableContainerProxy empty(nullptr);
    QVERIFY(!empty.value(titleDef).isValid());
}

void tst_SettingsStore::signallerFollowsFirstChangeOfAnOption()
{
    const VariableDef iconSizeDef("iconsize", 7, VariableDef::String, 2, false, true);
    const VariableDef ribbonDef("showribbon", 18, VariableDef::Bool, 2, false, true);
    SettingsVariableContainerSingleton *store = freshStore();
    // Both definitions get a default, so the first value set below counts as a change and not as
    // an addition.
    store->addDefinition(iconSizeDef, QStringLiteral("small"));
    store->addDefinition(ribbonDef, true);
    auto *signaller = new Orvan::OptionsUI::OptionsSignaller(store, store, "optionssignaller");
    QSignalSpy iconSize(signaller, &Orvan::OptionsUI::OptionsSignaller::iconSizeChanged);
    QSignalSpy ribbon(signaller, &Orvan::OptionsUI::OptionsSignaller::showRibbonChanged);

    // Never stored before, yet the change from the default is announced.
    store->setVariable(iconSizeDef, QStringLiteral("huge"));
    QCOMPARE(iconSize.count(), 1);
    // The signal carries a number in place of the text: "huge" arrives as 4.
    QCOMPARE(iconSize.first().first(), QVariant(4));
    // The same value again is no change, so the count stays at 1.
    store->setVariable(iconSizeDef, QStringLiteral("huge"));
    QCOMPARE(iconSize.count(), 1);

    // This option does change, from true to false, yet the signaller stays silent. Unlike
    // "iconsize" in group 7, it belongs to group 18.
    store->setVariable(ribbonDef, false);
    QCOMPARE(ribbon.count(), 0);
}

TW_TEST_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
