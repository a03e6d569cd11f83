#pragma once

class QObject;

namespace TestSupport {

// Every test class registers itself under its topic (the class name without "tst_", in lower
// case); the topic's executable runs it. The test sources of a folder are compiled together,
// so no test source may define main().
enum class TestApplication { Core, Widgets };
using TestFactory = QObject *(*)();

bool registerTest(const char *className, TestFactory factory, TestApplication application,
                  const char *sourceFile);
int runRegisteredTest(const char *topic, int argc, char **argv);

} // namespace TestSupport

#define TW_TEST_REGISTER_(TestClass, application) \
    static const bool tw_registered_##TestClass = TestSupport::registerTest( \
        #TestClass, []() -> QObject * { return new TestClass; }, application, __FILE__);

// In place of QTEST_MAIN: runs the test inside a QApplication.
#define TW_TEST_MAIN(TestClass) TW_TEST_REGISTER_(TestClass, TestSupport::TestApplication::Widgets)
// In place of QTEST_GUILESS_MAIN: runs the test inside a QCoreApplication.
#define TW_TEST_GUILESS_MAIN(TestClass) TW_TEST_REGISTER_(TestClass, TestSupport::TestApplication::Core)
