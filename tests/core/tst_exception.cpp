/*
 * Checks the error type that carries an int code and a message and can wrap another error.
 * Wrapping keeps the inner code and puts the new context on a line above the inner message, so the
 * outermost context is read first. The last test follows this through a real throw, catch and
 * rethrow.
 */
#include <QTest>

#include "core/Exception.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::Exception;

class tst_Exception : public QObject
{
    Q_OBJECT
private slots:
    void defaultCodeIsGeneralFailure_data();
    void defaultCodeIsGeneralFailure();
    void latin1Message();
    void wrappingKeepsInnerCodeAndPutsContextFirst();
    void wrappingEmptyMessageEndsInLineFeed();
    void copyKeepsCodeAndMessage();
    void thrownByValueCaughtByReference();
};

void tst_Exception::defaultCodeIsGeneralFailure_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("QString") << 0;
    QTest::newRow("const char*") << 1;
}

void tst_Exception::defaultCodeIsGeneralFailure()
{
    QFETCH(int, kind);
    const Exception e = kind == 0 ? Exception(QStringLiteral("Failed.")) : Exception("Failed.");
    QCOMPARE(e.code(), int(0x80000000u));
    // Written as a subtraction because 2147483648 does not fit an int: with a plain minus sign the
    // literal would have a wider type than code().
    QCOMPARE(e.code(), -2147483647 - 1);
    QCOMPARE(e.message(), QStringLiteral("Failed."));
}

void tst_Exception::latin1Message()
{
    // The byte e9 is é in Latin-1, while UTF-8 needs the two bytes c3 a9 for it.
    QCOMPARE(Exception("Caf\xe9").message(), QString::fromUtf8("Caf\xc3\xa9"));
    // The typed variable makes the call pick the const char* constructor. A null text counts as an
    // empty message and the code is kept.
    const char *nothing = nullptr;
    const Exception fromNull(nothing, 7);
    QVERIFY(fromNull.message().isEmpty());
    QCOMPARE(fromNull.code(), 7);
    // The literal is unsigned, as it is too large for int; code() returns it as -2147483647.
    const Exception codeOnly(0x80000001);
    QCOMPARE(codeOnly.code(), int(0x80000001u));
    QVERIFY(codeOnly.message().isEmpty());
}

void tst_Exception::wrappingKeepsInnerCodeAndPutsContextFirst()
{
    const Exception inner(QStringLiteral("Disk read error."), 0x80000004);
    const Exception once(inner, QStringLiteral("A"));
    const Exception twice(once, QStringLiteral("B"));
    QCOMPARE(twice.code(), int(0x80000004u));
    QCOMPARE(twice.message().split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Disk read error.")}));
    // The wrapped error is untouched.
    QCOMPARE(once.message(), QStringLiteral("A\nDisk read error."));
}

void tst_Exception::wrappingEmptyMessageEndsInLineFeed()
{
    // The line feed is added even when there is no inner text to follow it.
    const Exception wrapped(Exception(5), QStringLiteral("Failed to add table."));
    QCOMPARE(wrapped.code(), 5);
    QCOMPARE(wrapped.message(), QStringLiteral("Failed to add table.\n"));
}

void tst_Exception::copyKeepsCodeAndMessage()
{
    const Exception original(QStringLiteral("line 1\nline 2"), 42);
    const Exception copy(original);
    QCOMPARE(copy.code(), 42);
    QCOMPARE(copy.message(), original.message());
    // Starts with another code, so the check fails if the assignment leaves it in place.
    Exception assigned(1);
    assigned = original;
    QCOMPARE(assigned.code(), 42);
    QCOMPARE(assigned.message(), original.message());
}

void tst_Exception::thrownByValueCaughtByReference()
{
    QString seen;
    int code = 0;
    try {
        try {
            throw Exception(QStringLiteral("Failed to make an empty document."));
        } catch (const Exception &inner) {
            // An exception thrown in a handler leaves its own try block, so only the outer catch
            // can see it.
            throw Exception(inner, QStringLiteral("Failed to load blank template."));
        }
    } catch (const Exception &outer) {
        seen = outer.message();
        code = outer.code();
    }
    QCOMPARE(seen, QStringLiteral("Failed to load blank template.\nFailed to make an empty document."));
    // Neither throw names a code, so the default of the inner error must come through the
    // wrapping.
    QCOMPARE(code, Exception::GeneralFailure);
}

TW_TEST_GUILESS_MAIN(tst_Exception)
#include "tst_exception.moc"
