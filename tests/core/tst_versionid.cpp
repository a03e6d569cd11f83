/*
 * Checks how VersionId reads text and numbers, prints itself and compares. The two data-driven
 * tests pair a _data slot, which fills a table, with a slot that Qt Test runs once for each row;
 * the other tests run once. Much of the table turns on count(), the number of parts read, because
 * it decides how many parts toString() prints.
 */
#include <QTest>

#include "core/VersionId.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::VersionId;

// Needed by addColumn<VersionId>() and QFETCH below, which carry row values by their registered
// meta type.
Q_DECLARE_METATYPE(VersionId)

class tst_VersionId : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void constructedFromNumbersPrintsThreeParts();
    void copyKeepsCount();
    void setFromStringReturnsCount();
    void ordering_data();
    void ordering();
};

void tst_VersionId::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("printed");

    // Parts are numbers, not text, so leading zeros are lost: 0017 is read as 17 and printed as
    // 17.
    QTest::newRow("program version") << "3.0.0017" << 3 << 0 << 17 << 3 << "3.0.17";
    QTest::newRow("two parts print three") << "1.19" << 1 << 19 << 0 << 2 << "1.19.0";
    QTest::newRow("one part prints two") << "7" << 7 << 0 << 0 << 1 << "7.0";
    // Reading stops at the x before any number is found, so the 1 is not reached and count is 0,
    // printed as a single 0. Empty or blank text gives -1 instead and prints three zeros.
    QTest::newRow("no number") << "x.1" << 0 << 0 << 0 << 0 << "0";
    QTest::newRow("empty") << "" << 0 << 0 << 0 << -1 << "0.0.0";
    QTest::newRow("blanks only") << "   " << 0 << 0 << 0 << -1 << "0.0.0";
    QTest::newRow("stops at bad part") << "2.x.5" << 2 << 0 << 0 << 1 << "2.0";
    QTest::newRow("trailing dot") << "4." << 4 << 0 << 0 << 1 << "4.0";
    // Blanks and a sign may stand before the digits of a part, but a blank after them ends the
    // reading: in the next row "1 .2" yields only the 1.
    QTest::newRow("leading blanks and signs") << " +1. -2" << 1 << -2 << 0 << 2 << "1.-2.0";
    QTest::newRow("blank before separator") << "1 .2" << 1 << 0 << 0 << 1 << "1.0";
    QTest::newRow("sign without digits") << "-" << 0 << 0 << 0 << 0 << "0";
    QTest::newRow("trailing text ignored") << "5.6.7beta" << 5 << 6 << 7 << 3 << "5.6.7";
    // The first part is held at the largest 32-bit int, and reading still goes on to the 1 behind
    // the dot.
    QTest::newRow("huge number saturates") << "99999999999.1" << 2147483647 << 1 << 0 << 2 << "2147483647.1.0";
}

void tst_VersionId::parse()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(int, count);
    QFETCH(QString, printed);

    const VersionId fromQString(text);
    // The rows hold only ASCII text, so this conversion loses nothing and both constructors must
    // give equal results.
    const QByteArray latin1 = text.toLatin1();
    const VersionId fromChars(latin1.constData());
    for (const VersionId &v : {fromQString, fromChars}) {
        QCOMPARE(v.major(), major);
        QCOMPARE(v.minor(), minor);
        QCOMPARE(v.patch(), patch);
        QCOMPARE(v.count(), count);
        QCOMPARE(v.toString(), printed);
    }

    // Parsing into an existing object resets the numbers first.
    VersionId reused(9, 9, 9);
    reused.setFromText(text);
    QCOMPARE(reused.toString(), printed);
    // For "1.19" the old patch of 9 must have become 0, although the text names no patch.
    QCOMPARE(reused.patch(), patch);
}

void tst_VersionId::constructedFromNumbersPrintsThreeParts()
{
    QCOMPARE(VersionId().toString(), QStringLiteral("0.0.0"));
    QCOMPARE(VersionId(1, 2).toString(), QStringLiteral("1.2.0"));
    // Three given numbers still report a count of 2, the same as the parsed "1.19", which also
    // prints three parts.
    QCOMPARE(VersionId(2, 0, 0).count(), 2);
}

void tst_VersionId::copyKeepsCount()
{
    // A count of 1 prints two parts, so "7.0" instead of "7.0.0" proves that the count was copied
    // along with the numbers.
    const VersionId seven(QStringLiteral("7"));
    const VersionId copy(seven);
    QCOMPARE(copy.toString(), QStringLiteral("7.0"));
    VersionId assigned(1, 2, 3);
    assigned = seven;
    QCOMPARE(assigned.toString(), QStringLiteral("7.0"));
}

void tst_VersionId::setFromStringReturnsCount()
{
    VersionId v;
    QCOMPARE(v.setFromString("3.1"), 2);
    QCOMPARE(v.setFromString(""), -1);
    // Null counts as empty text, and the same object can be set again afterwards.
    QCOMPARE(v.setFromString(nullptr), -1);
    QCOMPARE(v.setFromString("1.2.3"), 3);
}

void tst_VersionId::ordering_data()
{
    QTest::addColumn<VersionId>("left");
    QTest::addColumn<VersionId>("right");
    QTest::addColumn<int>("expected"); // -1 less, 0 equal, 1 greater

    QTest::newRow("minor decides") << VersionId(1, 19, 0) << VersionId(1, 20, 0) << -1;
    // As text "1.19" sorts before "1.2"; as numbers 19 is greater than 2.
    QTest::newRow("numeric, not textual") << VersionId(1, 19, 0) << VersionId(1, 2, 9) << 1;
    QTest::newRow("major first") << VersionId(2, 0, 0) << VersionId(1, 99, 99) << 1;
    QTest::newRow("patch last") << VersionId(3, 0, 16) << VersionId(3, 0, 17) << -1;
    QTest::newRow("count ignored") << VersionId(QStringLiteral("1.19")) << VersionId(1, 19, 0) << 0;
    QTest::newRow("count ignored 2") << VersionId(QStringLiteral("7")) << VersionId(7) << 0;
}

void tst_VersionId::ordering()
{
    QFETCH(VersionId, left);
    QFETCH(VersionId, right);
    QFETCH(int, expected);
    // One expected sign drives all six operators, so they cannot contradict each other: for 0, <=
    // and >= must hold while < and > must fail.
    QCOMPARE(left < right, expected < 0);
    QCOMPARE(left > right, expected > 0);
    QCOMPARE(right < left, expected > 0);
    QCOMPARE(left == right, expected == 0);
    QCOMPARE(left != right, expected != 0);
    QCOMPARE(left <= right, expected <= 0);
    QCOMPARE(left >= right, expected >= 0);
}

TW_TEST_GUILESS_MAIN(tst_VersionId)
#include "tst_versionid.moc"
