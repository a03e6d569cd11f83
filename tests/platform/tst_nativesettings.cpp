/*
 * Checks how registry-style keys become QSettings files: how a key is split, which file a root
 * leads to, when a key or value counts as present, and that an opened store sees its own file
 * alone. Tests that work with files make a SettingsSandbox first and keep it to their end, so that
 * system and user settings lie in its folders. Values are written through QSettings objects whose
 * destruction at the end of a block saves them before the checks start.
 */
#include <QScopedPointer>
#include <QSettings>
#include <QTest>

#include "platform/desktop/NativeSettings.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

using Orvan::Desktop::NativeSettings;
using Orvan::Desktop::RegistryRoot;

class tst_NativeSettings : public QObject
{
    Q_OBJECT
private slots:
    void splitKey_data();
    void splitKey();
    void keysLiveInTheirScopeFolder();
    void keyExistsOnlyOnceWritten();
    void storesSeeNoOtherKeys();
};

void tst_NativeSettings::splitKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("application");

    // Software is dropped, the next part is the organisation, and the rest is joined with slashes
    // into the application, here Thinkweave/3.0.
    QTest::newRow("program key") << QStringLiteral("Software\\Orvan\\Thinkweave\\3.0") << true
                                 << QStringLiteral("Orvan") << QStringLiteral("Thinkweave/3.0");
    QTest::newRow("without Software") << QStringLiteral("Orvan\\Thinkweave") << true << QStringLiteral("Orvan")
                                      << QStringLiteral("Thinkweave");
    // Empty parts from doubled or trailing separators are skipped, so the result is that of the
    // tidy key.
    QTest::newRow("doubled separators") << QStringLiteral("Software\\\\Orvan\\Thinkweave\\") << true
                                        << QStringLiteral("Orvan") << QStringLiteral("Thinkweave");
    // An organisation with no application after it is refused. The last two columns aren't
    // compared when ok is false.
    QTest::newRow("organisation only") << QStringLiteral("Software\\Orvan") << false << QString() << QString();
    QTest::newRow("empty") << QString() << false << QString() << QString();
    // A slash or a parent step would reach a file outside the key's own folder.
    QTest::newRow("parent steps") << QStringLiteral("Software\\Orvan\\..\\..\\etc") << false << QString()
                                  << QString();
    QTest::newRow("slash in part") << QStringLiteral("Software\\Orvan\\a/b") << false << QString() << QString();
}

void tst_NativeSettings::splitKey()
{
    QFETCH(QString, key);
    QFETCH(bool, ok);
    QFETCH(QString, organisation);
    QFETCH(QString, application);

    QString org;
    QString app;
    QCOMPARE(NativeSettings::splitKey(key, &org, &app), ok);
    if (ok) {
        QCOMPARE(org, organisation);
        QCOMPARE(app, application);
    } else {
        // A key that can't be split is refused by the other calls too: openKey() gives null and
        // fileName() an empty string.
        QVERIFY(!NativeSettings::openKey(RegistryRoot::CurrentUser, key));
        QVERIFY(NativeSettings::fileName(RegistryRoot::CurrentUser, key).isEmpty());
    }
}

void tst_NativeSettings::keysLiveInTheirScopeFolder()
{
    TestSupport::SettingsSandbox sandbox;
    const QString key = QStringLiteral("Software\\Orvan\\Thinkweave\\3.0");
    // Both roots share the path below their folder: the slash in Thinkweave/3.0 makes a subfolder,
    // and the last part gets the .conf suffix.
    QCOMPARE(NativeSettings::fileName(RegistryRoot::LocalMachine, key),
             sandbox.systemConfigPath() + QStringLiteral("/Orvan/Thinkweave/3.0.conf"));
    QCOMPARE(NativeSettings::fileName(RegistryRoot::CurrentUser, key),
             sandbox.userConfigPath() + QStringLiteral("/Orvan/Thinkweave/3.0.conf"));
}

void tst_NativeSettings::keyExistsOnlyOnceWritten()
{
    TestSupport::SettingsSandbox sandbox;
    const QString key = QStringLiteral("Software\\Orvan\\Thinkweave\\3.0");
    QVERIFY(!NativeSettings::keyExists(RegistryRoot::LocalMachine, key));
    QVERIFY(!NativeSettings::hasValue(RegistryRoot::LocalMachine, key, QStringLiteral("ProgramInstallFolder")));
    {
        // The caller owns the store. Deleting it at the end of this block writes the value out, so
        // the checks below find the file.
        QScopedPointer<QSettings> store(NativeSettings::openKey(RegistryRoot::LocalMachine, key));
        store->setValue(QStringLiteral("Edition"), 1);
    }
    QVERIFY(NativeSettings::keyExists(RegistryRoot::LocalMachine, key));
    // Writing under one root must not make the key appear under the other.
    QVERIFY(!NativeSettings::keyExists(RegistryRoot::CurrentUser, key));
    QVERIFY(NativeSettings::hasValue(RegistryRoot::LocalMachine, key, QStringLiteral("Edition")));
    // That the key exists isn't enough; the value itself has to be in it.
    QVERIFY(!NativeSettings::hasValue(RegistryRoot::LocalMachine, key, QStringLiteral("ProgramInstallFolder")));
}

void tst_NativeSettings::storesSeeNoOtherKeys()
{
    TestSupport::SettingsSandbox sandbox;
    {
        // By default QSettings falls back from a program's file to the organisation's file and to
        // the system files. One value goes into each of two such places, under the same names the
        // key splits into, so a store with fallbacks left on would show them.
        QSettings organisationWide(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvan"));
        organisationWide.setValue(QStringLiteral("Shared"), 1);
        QSettings machine(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Orvan"),
                          QStringLiteral("Thinkweave/3.0"));
        machine.setValue(QStringLiteral("Machine"), 2);
    }
    QScopedPointer<QSettings> user(
        NativeSettings::openKey(RegistryRoot::CurrentUser, QStringLiteral("Software\\Orvan\\Thinkweave\\3.0")));
    QVERIFY(!user->contains(QStringLiteral("Shared")));
    QVERIFY(!user->contains(QStringLiteral("Machine")));
    // childKeys() would list keys found through fallbacks as well, so an empty list covers both
    // places at once.
    QVERIFY(user->childKeys().isEmpty());
}

TW_TEST_GUILESS_MAIN(tst_NativeSettings)
#include "tst_nativesettings.moc"
