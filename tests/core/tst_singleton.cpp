/*
 * Checks the order in which registered services are torn down and how the temporary folder path is
 * chosen. In the service cases, constructing a Recorder registers it through its base class, and
 * destroyAll() later shuts it down and deletes it. Both steps append a line to a journal owned by
 * the test, so one list comparison checks order and count together. The folder cases change
 * environment variables for their own duration and compare the path that results.
 */
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "core/Singleton.h"
#include "core/SpecialFolders.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

namespace {

// A service that records its shutdown and deletion in a shared journal and can run an
// action from its shutdown().
class Recorder : public Orvan::Util::Singleton
{
public:
    // The journal is borrowed and must outlive the recorder, because the destructor still writes
    // to it.
    Recorder(const QString &name, QStringList *journal)
        : m_name(name)
        , m_journal(journal)
    {
    }
    ~Recorder() override { m_journal->append(QStringLiteral("delete ") + m_name); }

    void shutdown() override
    {
        // Written before the action runs, so anything the action deletes or creates is journaled
        // after this line.
        m_journal->append(QStringLiteral("shutdown ") + m_name);
        // Calling an empty std::function throws, so recorders without an action must skip the
        // call.
        if (m_onShutdown)
            m_onShutdown();
    }

    std::function<void()> m_onShutdown;

private:
    QString m_name;
    QStringList *m_journal;
};

} // namespace

class tst_Singleton : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs slots in declaration order, so this one has to stay first to run before any
    // Recorder is made.
    void destroyAllWithoutServices();
    void teardownIsLastRegisteredFirst();
    void serviceDeletedDuringShutdownIsSkipped();
    void serviceCreatedDuringShutdownGoesNext();
    void serviceDeletedByOwnerLeavesNoEntry();
    void teardownCanRunAgain();

    void tempFolderIsTheSystemOne();
    void tempFolderFallsBackToDocuments();
};

void tst_Singleton::destroyAllWithoutServices()
{
    // First in this process: the registry does not exist yet.
    Orvan::Util::Singleton::destroyAll();
}

void tst_Singleton::teardownIsLastRegisteredFirst()
{
    QStringList journal;
    new Recorder(QStringLiteral("first"), &journal);
    new Recorder(QStringLiteral("second"), &journal);
    new Recorder(QStringLiteral("third"), &journal);

    Orvan::Util::Singleton::destroyAll();

    // Each service is deleted before the next one is shut down; the shutdowns are not run as a
    // separate first pass.
    QCOMPARE(journal,
             QStringList({QStringLiteral("shutdown third"), QStringLiteral("delete third"),
                          QStringLiteral("shutdown second"), QStringLiteral("delete second"),
                          QStringLiteral("shutdown first"), QStringLiteral("delete first")}));
}

void tst_Singleton::serviceDeletedDuringShutdownIsSkipped()
{
    QStringList journal;
    auto *first = new Recorder(QStringLiteral("first"), &journal);
    auto *second = new Recorder(QStringLiteral("second"), &journal);
    // The second service goes first, so this deletes the other one while teardown is still
    // running. An entry left behind for it would lead to a call on a deleted object.
    second->m_onShutdown = [first] { delete first; };

    Orvan::Util::Singleton::destroyAll();

    QCOMPARE(journal,
             QStringList({QStringLiteral("shutdown second"), QStringLiteral("delete first"),
                          QStringLiteral("delete second")}));
}

void tst_Singleton::serviceCreatedDuringShutdownGoesNext()
{
    QStringList journal;
    new Recorder(QStringLiteral("first"), &journal);
    new Recorder(QStringLiteral("second"), &journal);
    auto *third = new Recorder(QStringLiteral("third"), &journal);
    // The new recorder registers while "first" and "second" still wait, which makes it the newest
    // entry and therefore the next to go.
    third->m_onShutdown = [&journal] { new Recorder(QStringLiteral("late"), &journal); };

    Orvan::Util::Singleton::destroyAll();

    QCOMPARE(journal,
             QStringList({QStringLiteral("shutdown third"), QStringLiteral("delete third"),
                          QStringLiteral("shutdown late"), QStringLiteral("delete late"),
                          QStringLiteral("shutdown second"), QStringLiteral("delete second"),
                          QStringLiteral("shutdown first"), QStringLiteral("delete first")}));
}

void tst_Singleton::serviceDeletedByOwnerLeavesNoEntry()
{
    QStringList journal;
    new Recorder(QStringLiteral("first"), &journal);
    auto *second = new Recorder(QStringLiteral("second"), &journal);
    new Recorder(QStringLiteral("third"), &journal);
    delete second;
    // Drops the "delete second" line written by the explicit delete, leaving only what teardown
    // adds.
    journal.clear();

    Orvan::Util::Singleton::destroyAll();

    QCOMPARE(journal,
             QStringList({QStringLiteral("shutdown third"), QStringLiteral("delete third"),
                          QStringLiteral("shutdown first"), QStringLiteral("delete first")}));
}

void tst_Singleton::teardownCanRunAgain()
{
    // Tests tear down between cases, so services made after a teardown must go too.
    QStringList journal;
    {
        TestSupport::SingletonTeardown teardown;
        new Recorder(QStringLiteral("one"), &journal);
    }
    {
        TestSupport::SingletonTeardown teardown;
        new Recorder(QStringLiteral("two"), &journal);
    }
    // With a single teardown at the very end, "two" would come before "one"; this order shows that
    // each block cleaned up after itself.
    QCOMPARE(journal,
             QStringList({QStringLiteral("shutdown one"), QStringLiteral("delete one"),
                          QStringLiteral("shutdown two"), QStringLiteral("delete two")}));
}

namespace {
// Sets an environment variable for the life of the object.
class EnvOverride
{
public:
    // Only the name's pointer is kept, so it must outlive the object, as string literals do. The
    // old value is read before the body overwrites it.
    EnvOverride(const char *name, const QString &value)
        : m_name(name)
        , m_old(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvOverride()
    {
        // A null array means the variable was not set, which differs from set but empty, so it is
        // removed again instead of being set to "".
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    const char *m_name;
    QByteArray m_old;
};
} // namespace

void tst_Singleton::tempFolderIsTheSystemOne()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // Declared after the directory, so the variable is restored before the directory is removed.
    EnvOverride tmpDir("TMPDIR", tmp.path());
    // The canonical form is expected because the temporary directory may be reached through a
    // symbolic link.
    QCOMPARE(Orvan::Util::tempFolderPath(false), QDir(tmp.path()).canonicalPath());
}

void tst_Singleton::tempFolderFallsBackToDocuments()
{
    // A TMPDIR that does not exist gives no system temporary folder.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    EnvOverride home("HOME", root.filePath(QStringLiteral("home")));
    EnvOverride xdgConfig("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")));
    EnvOverride tmpDir("TMPDIR", root.filePath(QStringLiteral("missing")));
    const QString expected = Orvan::Util::documentsFolderPath() + QStringLiteral("/Temp");
    // QVERIFY returns on failure, so a documents folder outside the temporary root ends the test
    // before anything is created there.
    QVERIFY(expected.startsWith(root.path()));

    // With false the path is only reported, as the existence check after it confirms; with true
    // the folder is created too.
    QCOMPARE(Orvan::Util::tempFolderPath(false), expected);
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(Orvan::Util::tempFolderPath(true), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

TW_TEST_GUILESS_MAIN(tst_Singleton)
#include "tst_singleton.moc"
