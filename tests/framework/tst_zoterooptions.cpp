// The online reference library's options: the stored list of linked accounts and the change
// signals of both options.
#include "core/Settings.h"
#include "core/VariableContainer.h"
#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/ZoteroOptionsContainer.h"
#include "framework/options/ZoteroOptionsSignaller.h"
#include "framework/settings/FeatureManager.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using Orvan::OrvanBase::AppEnv;
using Orvan::ZoteroOptionsUI::ZoteroConnectionList;
using Orvan::ZoteroOptionsUI::ZoteroOptionsContainer;
namespace Z = Orvan::Util::VariableDefs::ZoteroOptions;
namespace G = Orvan::Util::VariableDefs::ProgramOptions;

// Lets the list travel in a QVariant, which the expected column and its QFETCH need.
Q_DECLARE_METATYPE(ZoteroConnectionList)

class tst_ZoteroOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void defaults();
    void readStoredText_data();
    void readStoredText();
    void writtenNamesLoseSeparators();
    void unchangedListWritesNothing();
    void signalsFollowTheirOwnOptionsOnly();
    void registrationMakesBothKnown();

private:
    ZoteroOptionsContainer *options();

    TestSupport::SettingsSandbox m_sandbox;
};

// When this fails, Qt Test runs none of the test functions, so the options are not touched without
// a valid sandbox.
void tst_ZoteroOptions::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
}

// Runs after each test function, failed ones included. The stored options are cleared once the
// test's singletons are gone, and the second teardown takes down anything that fetching the
// settings brought up, so the next test starts from defaults.
void tst_ZoteroOptions::cleanup()
{
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

// Creates the feature manager before asking for the instance. Each test calls this anew because
// cleanup() destroys the singletons, so the pointer must not be kept from one test to the next.
ZoteroOptionsContainer *tst_ZoteroOptions::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

void tst_ZoteroOptions::defaults()
{
    ZoteroOptionsContainer *o = options();
    QVERIFY(o->zoteroConnectionsList().isEmpty());
    // Read straight from the store. This default of true is what makes setting false a real change
    // in signalsFollowTheirOwnOptionsOnly.
    QCOMPARE(o->store()->value(G::showzoteroviewer).toBool(), true);
}

void tst_ZoteroOptions::readStoredText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ZoteroConnectionList>("expected");
    QTest::newRow("two accounts") << "1;Alice,3;Bob" << ZoteroConnectionList{{1, "Alice"}, {3, "Bob"}};
    // Commas part the entries and semicolons the fields. An entry counts only with exactly two
    // fields: 1;a;b has three and plain has one, so only Carol is left.
    QTest::newRow("three fields or none skipped") << "1;a;b,2;Carol,plain" << ZoteroConnectionList{{2, "Carol"}};
    // A bad number does not drop the entry; it is read as 0.
    QTest::newRow("number that is no number") << "x;Dan" << ZoteroConnectionList{{0, "Dan"}};
    QTest::newRow("empty entries skipped") << ",4;Eve," << ZoteroConnectionList{{4, "Eve"}};
}

void tst_ZoteroOptions::readStoredText()
{
    QFETCH(QString, text);
    QFETCH(ZoteroConnectionList, expected);
    ZoteroOptionsContainer *o = options();
    // Writes the raw text past the list's setter, so only the reading is tested and malformed text
    // can get in.
    o->store()->setVariable(Z::zoteroconnections, text);
    QCOMPARE(o->zoteroConnectionsList(), expected);
}

void tst_ZoteroOptions::writtenNamesLoseSeparators()
{
    ZoteroOptionsContainer *o = options();
    // Left in, the separators would break the reading: 1;A;B would have three fields and be
    // skipped, and 2;C,D would fall apart into 2;C and a lone D.
    o->setZoteroConnectionsList({{1, "A;B"}, {2, "C,D"}});
    QCOMPARE(o->store()->value(Z::zoteroconnections).toString(), QStringLiteral("1;AB,2;CD"));
    QCOMPARE(o->zoteroConnectionsList(), (ZoteroConnectionList{{1, "AB"}, {2, "CD"}}));
}

void tst_ZoteroOptions::unchangedListWritesNothing()
{
    ZoteroOptionsContainer *o = options();
    o->setZoteroConnectionsList({{1, "Alice"}});
    // Attached after the first write, so that write's signal is not counted.
    QSignalSpy changed(o->signaller(), &Orvan::ZoteroOptionsUI::ZoteroOptionsSignaller::zoteroConnectionsListChanged);
    o->setZoteroConnectionsList({{1, "Alice"}});
    // Cleaning makes this the stored list too.
    o->setZoteroConnectionsList({{1, "Al;ice"}});
    QCOMPARE(changed.count(), 0);
    // A real change must still signal, which shows that the zero above does not come from a signal
    // that never fires.
    o->setZoteroConnectionsList({{1, "Alice"}, {2, "Bob"}});
    QCOMPARE(changed.count(), 1);
}

void tst_ZoteroOptions::signalsFollowTheirOwnOptionsOnly()
{
    ZoteroOptionsContainer *o = options();
    auto *signaller = o->signaller();
    QVERIFY(signaller);
    QCOMPARE(signaller->objectName(), QStringLiteral("zoterooptionssignaller"));
    // Asking again must give the same object, or listeners connected earlier would miss later
    // changes.
    QCOMPARE(o->signaller(), signaller);
    QSignalSpy connections(signaller, &Orvan::ZoteroOptionsUI::ZoteroOptionsSignaller::zoteroConnectionsListChanged);
    QSignalSpy viewer(signaller, &Orvan::ZoteroOptionsUI::ZoteroOptionsSignaller::showZoteroViewerChanged);
    o->store()->setVariable(G::showzoteroviewer, false);
    QCOMPARE(viewer.count(), 1);
    QCOMPARE(connections.count(), 0);
    // Another option of the program's general group says nothing.
    o->store()->setVariable(G::enablezoteroviewer, false);
    QCOMPARE(viewer.count(), 1);
    // Checks the other direction: a changed account list signals once and leaves the viewer's
    // count at 1.
    o->setZoteroConnectionsList({{5, "Zed"}});
    QCOMPARE(connections.count(), 1);
    QCOMPARE(viewer.count(), 1);
}

void tst_ZoteroOptions::registrationMakesBothKnown()
{
    // Called directly, since this test never goes through options().
    Orvan::ZoteroOptionsUI::registerVariables();
    for (const char *name : {"zoteroconnections", "showzoteroviewer"}) {
        QVERIFY(Orvan::Util::VariableDefCatalogue::contains(QLatin1String(name)));
        // Comparing the name shows that the definition found is the one asked for, not merely some
        // definition.
        QCOMPARE(Orvan::Util::VariableDefCatalogue::definition(QLatin1String(name)).name(), QLatin1String(name));
    }
}

TW_TEST_GUILESS_MAIN(tst_ZoteroOptions)
#include "tst_zoterooptions.moc"
