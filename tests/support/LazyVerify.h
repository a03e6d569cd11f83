#pragma once

#include <QTest>

// QVERIFY2 that writes its message only when the check fails. Qt 5's QVERIFY2 formats the
// message for every pass too, which in a loop over thousands of pairs costs far more than the
// checks. A pass is not reported, so it is no use under QEXPECT_FAIL.
#define TW_VERIFY2(statement, description) \
    do { \
        if (!(statement)) { \
            if (!QTest::qVerify(false, #statement, (description), __FILE__, __LINE__)) \
                return; \
        } \
    } while (false)
