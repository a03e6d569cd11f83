#include "tests/support/TestRegistry.h"

#include "tests/support/ChildRows.h"
#include "tests/support/SettingsSandbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QScopedPointer>
#include <QString>
#include <QTest>

#include <cstdio>

namespace TestSupport {

namespace {

struct RegisteredTest
{
    TestFactory factory = nullptr;
    TestApplication application = TestApplication::Core;
    const char *sourceFile = nullptr;
};

// Filled by static initialisers, so it must exist before the first of them runs.
QHash<QString, RegisteredTest> &registeredTests()
{
    static QHash<QString, RegisteredTest> tests;
    return tests;
}

int execute(const RegisteredTest &test, int argc, char **argv)
{
    QScopedPointer<QObject> object(test.factory());
    QTest::setMainSourcePath(test.sourceFile, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(object.data(), argc, argv);
}

} // namespace

bool registerTest(const char *className, TestFactory factory, TestApplication application,
                  const char *sourceFile)
{
    QString topic = QString::fromLatin1(className).toLower();
    if (topic.startsWith(QLatin1String("tst_")))
        topic.remove(0, 4);
    registeredTests().insert(topic, RegisteredTest{factory, application, sourceFile});
    return true;
}

int runRegisteredTest(const char *topic, int argc, char **argv)
{
    const auto found = registeredTests().constFind(QString::fromLatin1(topic));
    if (found == registeredTests().constEnd()) {
        std::fprintf(stderr, "No test class is registered for the topic \"%s\"\n", topic);
        return 2;
    }
    // Before the home is made, which the child's user must own.
    ChildRows::becomeOrdinaryUserInChild();
    // Nothing an earlier run left in the user's test-mode folders reaches this one.
    if (!SettingsSandbox::useOwnHome())
        std::fprintf(stderr, "No home folder of its own for the test; the user's is used\n");
    // The same application set-up as QTEST_MAIN and QTEST_GUILESS_MAIN.
    if (found->application == TestApplication::Widgets) {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        return execute(*found, argc, argv);
    }
    QCoreApplication app(argc, argv);
    return execute(*found, argc, argv);
}

} // namespace TestSupport
