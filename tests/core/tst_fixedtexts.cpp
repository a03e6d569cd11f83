/*
 * Checks two static lookups: texts stored in numbered slots, and the message that belongs to a
 * QNetworkReply error code. The slots outlive a single call, so the slot test reads slot 16 before
 * anything fills it. The messages are tested twice: a table fixes the wording of chosen codes, and
 * a loop over Qt's own list of codes makes sure that none is left without a distinct text.
 */
#include <QMetaEnum>
#include <QNetworkReply>
#include <QSet>
#include <QTest>

#include "core/ApplicationStrings.h"
#include "core/NetworkErrorStrings.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::ApplicationStrings;
using Orvan::Util::NetworkErrorStrings;

class tst_FixedTexts : public QObject
{
    Q_OBJECT
private slots:
    void applicationStringSlots();
    void networkErrorTexts_data();
    void networkErrorTexts();
    void everyNetworkErrorHasItsText();
};

void tst_FixedTexts::applicationStringSlots()
{
    // A slot that was never set gives an empty array. This check has to stay first, since nothing
    // clears a slot again.
    QCOMPARE(ApplicationStrings::get(16), QByteArray());
    ApplicationStrings::set(16, "updates.example.invalid");
    ApplicationStrings::set(20, "last");
    QCOMPARE(ApplicationStrings::get(16), QByteArray("updates.example.invalid"));
    QCOMPARE(ApplicationStrings::get(20), QByteArray("last"));

    // A null text and slots outside 0 to 20 change nothing.
    ApplicationStrings::set(16, nullptr);
    ApplicationStrings::set(21, "outside");
    ApplicationStrings::set(-1, "outside");
    QCOMPARE(ApplicationStrings::get(16), QByteArray("updates.example.invalid"));
    QCOMPARE(ApplicationStrings::get(21), QByteArray());
    QCOMPARE(ApplicationStrings::get(-1), QByteArray());

    // The slot keeps its own copy.
    QByteArray source("host");
    ApplicationStrings::set(3, source.constData());
    // If the slot had kept the pointer instead of copying, the next line would read "gost".
    source[0] = 'g';
    QCOMPARE(ApplicationStrings::get(3), QByteArray("host"));
}

void tst_FixedTexts::networkErrorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("no error") << int(QNetworkReply::NoError) << QStringLiteral("No error condition.");
    QTest::newRow("host not found") << int(QNetworkReply::HostNotFoundError)
                                    << QStringLiteral("The remote host name was not found (invalid hostname)");
    QTest::newRow("unknown network") << int(QNetworkReply::UnknownNetworkError)
                                     << QStringLiteral("An unknown network-related error was detected");
    QTest::newRow("proxy authentication") << int(QNetworkReply::ProxyAuthenticationRequiredError)
                                          << QStringLiteral("The proxy requires authentication in order to honour "
                                                            "the request but did not accept any credentials "
                                                            "offered (if any)");
    QTest::newRow("content not found") << int(QNetworkReply::ContentNotFoundError)
                                       << QStringLiteral("The remote content was not found at the server (similar "
                                                         "to HTTP error 404)");
    QTest::newRow("protocol failure") << int(QNetworkReply::ProtocolFailure)
                                      << QStringLiteral("A breakdown in protocol was detected (parsing error, "
                                                        "invalid or unexpected responses, etc.)");
    QTest::newRow("conflict") << int(QNetworkReply::ContentConflictError)
                              << QStringLiteral("The request could not be completed due to a conflict with the "
                                                "current state of the resource.");
    QTest::newRow("server unavailable") << int(QNetworkReply::ServiceUnavailableError)
                                        << QStringLiteral("The server is unable to handle the request at this time.");
    // Qt's codes come in groups with gaps between them, and 12 falls into such a gap. The column
    // is an int so that rows can carry values outside the enum.
    QTest::newRow("between the groups") << 12 << QStringLiteral("Unknown error");
    QTest::newRow("negative") << -1 << QStringLiteral("Unknown error");
}

// A reply can end with any of its codes, and each must tell the user something of its own.
void tst_FixedTexts::everyNetworkErrorHasItsText()
{
    const QMetaEnum codes = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    // Guards the loop below: with an empty list it would run zero times and the test would pass
    // without checking anything.
    QVERIFY(codes.keyCount() > 30);
    QSet<QString> texts;
    for (int i = 0; i < codes.keyCount(); ++i) {
        // The index i is not the code, because the values have gaps; value(i) gives the code and
        // key(i) its name for the failure message.
        const QString text = NetworkErrorStrings::text(codes.value(i));
        QVERIFY2(text != QLatin1String("Unknown error"), codes.key(i));
        // Catches a message used for two codes, which the comparison with "Unknown error" would
        // let through.
        QVERIFY2(!texts.contains(text), codes.key(i));
        texts.insert(text);
    }
}

void tst_FixedTexts::networkErrorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(NetworkErrorStrings::text(code), text);
}

TW_TEST_GUILESS_MAIN(tst_FixedTexts)
#include "tst_fixedtexts.moc"
