// Request signing of the OAuth 1.0a client against the published vectors, the header and the
// form replies it reads.
#include "references/online/oauth/O0RequestParameter.h"
#include "references/online/oauth/O1.h"
#include "tests/references/OAuthTestSupport.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Params = QList<O0RequestParameter>;
using StringMap = QMap<QString, QString>;

// Feeds the signing steps of O1 known input and compares the exact bytes that come back. The
// protocol parameters and the request's other parameters are merged into one sorted base string, a
// key made of two secrets signs it, and the result travels in a quoted header. signatureFor() runs
// the same steps on a client, which adds its own secret and the token secret. The rest covers the
// form replies, the ordering that the sorting relies on, the nonces and the addresses a client may
// talk to. The tests share no state.
class tst_OAuthSigning : public QObject
{
    Q_OBJECT

private slots:
    void oauthCoreVector();
    void rfcBaseStringSortsEncodedPairs();
    void plaintextSignatureIsTheKey();
    void headerSortsAndQuotes();
    void decodeFormReply_data();
    void decodeFormReply();
    void parameterOrder();
    void noncesDiffer();
    void allowedEndpoints_data();
    void allowedEndpoints();
};

void tst_OAuthSigning::oauthCoreVector()
{
    // OAuth Core 1.0, Appendix A.5.
    const Params oauth{{"oauth_consumer_key", "dpx95u4j0o4d8s18"}, {"oauth_token", "nnpp935s01sl7vtp"},
                       {"oauth_signature_method", "HMAC-SHA1"},   {"oauth_timestamp", "1191242096"},
                       {"oauth_nonce", "kllo9940pd9333jh"},       {"oauth_version", "1.0"}};
    // These are merged into the same sort as the protocol parameters, so file ends up before every
    // oauth_ name and size after them.
    const Params other{{"file", "vacation.jpg"}, {"size", "original"}};
    const QByteArray base = O1::signatureBaseString(oauth, other, QUrl("http://photos.example.net/photos"), "GET");
    // Three parts are joined by a bare &: method, address and parameter list. The list is encoded
    // once more as a whole, so its own = and & show up as %3D and %26.
    QCOMPARE(base, QByteArray("GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
                              "3Ddpx95u4j0o4d8s18%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-"
                              "SHA1%26oauth_timestamp%3D1191242096%26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%"
                              "3D1.0%26size%3Doriginal"));
    // The key is the client secret, a & and the token secret. The 20-byte digest comes back as
    // Base64, hence 28 characters.
    QCOMPARE(O1::hmacSha1Signature(base, "kd24iq12o263ja94&pfsferu6ol9j7j98"), QByteArray("tR3+Ty81lMeYAr/Fid0kMTYa/WM="));

    // The same through a client whose store holds the token secret.
    O1 client;
    client.setClientSecret("kd24iq12o263ja94");
    // The store has to be in place before the token secret is set, because the secret is kept
    // there.
    client.setTokenStore(new MemoryStore);
    client.setTokenSecret("pfsferu6ol9j7j98");
    // The query ?file=x changes nothing in the signature: the base string leaves the query out, so
    // a caller must hand over query parameters in the list.
    QCOMPARE(client.signatureFor(oauth, other, QUrl("http://photos.example.net/photos?file=x"), "GET"),
             QByteArray("tR3+Ty81lMeYAr/Fid0kMTYa/WM="));
}

void tst_OAuthSigning::rfcBaseStringSortsEncodedPairs()
{
    // RFC 5849, 3.4.1.1: "c@" sorts before "c2" once encoded as "c%40".
    const Params oauth{{"oauth_consumer_key", "9dagj38o78pch4q4"}, {"oauth_token", "kkg2d1bg8f75shh5"},
                       {"oauth_signature_method", "HMAC-SHA1"},   {"oauth_timestamp", "137131201"},
                       {"oauth_nonce", "7d8f3e4a"}};
    // Values are passed decoded. "=%3D" becomes %3D%253D in the parameter list and %253D%25253D in
    // the base string. The two a3 entries are ordered by value, "2 q" before "a".
    const Params other{{"b5", "=%3D"}, {"a3", "a"}, {"c@", ""}, {"a2", "r b"}, {"c2", ""}, {"a3", "2 q"}};
    QCOMPARE(O1::signatureBaseString(oauth, other, QUrl("http://example.com/request?b5=%3D%253D"), "POST"),
             QByteArray("POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%"
                        "25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9dagj38o78pch4q4%26oauth_nonce%3D7d8f3e4"
                        "a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d"
                        "7dh3k39sjv7"));
}

void tst_OAuthSigning::plaintextSignatureIsTheKey()
{
    O1 client;
    client.setTokenStore(new MemoryStore);
    client.setClientId("plain-test");
    client.setClientSecret("kd24iq12o263ja94");
    client.setSignatureMethod("PLAINTEXT");
    // Without a token secret the key still ends in the separating &.
    QCOMPARE(client.signatureFor({}, {}, QUrl("https://example.com/"), "POST"), QByteArray("kd24iq12o263ja94&"));
    client.setSignatureMethod("RSA-SHA1");
    // An unsupported method gives an empty signature and does not fall back to another method.
    QVERIFY(client.signatureFor({}, {}, QUrl("https://example.com/"), "POST").isEmpty());
    // The secret is encoded before it keys the signature.
    client.setSignatureMethod("PLAINTEXT");
    // The & inside the secret turns into %26, so the only bare & left is the separator.
    client.setClientSecret("a&b c");
    QCOMPARE(client.signatureFor({}, {}, QUrl("https://example.com/"), "POST"), QByteArray("a%26b%20c&"));
}

void tst_OAuthSigning::headerSortsAndQuotes()
{
    const Params oauth{{"oauth_signature_method", "HMAC-SHA1"},
                       {"oauth_signature", "ab+c/="},
                       {"oauth_callback", "http://127.0.0.1:5/"}};
    // The input order is method, signature, callback; the output is sorted by name. Values are
    // encoded inside the quotes, and the pairs are joined by a comma without a space.
    QCOMPARE(O1::authorizationHeaderValue(oauth),
             QByteArray("OAuth oauth_callback=\"http%3A%2F%2F127.0.0.1%3A5%2F\",oauth_signature=\"ab%2Bc%2F%3D\","
                        "oauth_signature_method=\"HMAC-SHA1\""));
}

void tst_OAuthSigning::decodeFormReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<StringMap>("expected");
    // b=x=y has two equal signs, so the whole pair is left out instead of being read as "x=y".
    QTest::newRow("later pair wins, value with = dropped") << QByteArray("a=1&b=x=y&a=2") << StringMap{{"a", "2"}};
    QTest::newRow("percent-decoded, plus kept")
        << QByteArray("oauth_token=a%2Fb&name=J+Doe") << StringMap{{"oauth_token", "a/b"}, {"name", "J+Doe"}};
    // "flag" and the empty piece between the two & are skipped, while "x=" counts as a pair with
    // an empty value.
    QTest::newRow("pieces without =") << QByteArray("flag&&x=") << StringMap{{"x", ""}};
    QTest::newRow("empty") << QByteArray() << StringMap{};
}

void tst_OAuthSigning::decodeFormReply()
{
    QFETCH(QByteArray, body);
    // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(StringMap, expected);
    QCOMPARE(O1::decodeFormReply(body), expected);
}

void tst_OAuthSigning::parameterOrder()
{
    // The name decides first, so the shorter name wins although its value z is greater than a.
    QVERIFY(O0RequestParameter("oauth_signature", "z") < O0RequestParameter("oauth_signature_method", "a"));
    QVERIFY(O0RequestParameter("a", "1") < O0RequestParameter("a", "2"));
    // Unsigned bytes: a byte above 127 sorts after ASCII.
    QVERIFY(O0RequestParameter("a", "z") < O0RequestParameter("a", "\xc3\xa9"));
}

void tst_OAuthSigning::noncesDiffer()
{
    // Two calls in direct succession show that the nonce does not rest on a coarse clock alone.
    const QByteArray first = O1::makeNonce();
    const QByteArray second = O1::makeNonce();
    QVERIFY(first != second);
    for (char c : first)
        QVERIFY(c >= '0' && c <= '9');
}

void tst_OAuthSigning::allowedEndpoints_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://www.zotero.org/oauth/request" << true;
    // Over plain http others could read a PLAINTEXT signature, which is the key itself, so http is
    // accepted for the loopback address only.
    QTest::newRow("http elsewhere") << "http://www.zotero.org/oauth/request" << false;
    QTest::newRow("http loopback") << "http://127.0.0.1:4000/oauth/request" << true;
    // The loopback host does not help a scheme other than http or https.
    QTest::newRow("ftp") << "ftp://127.0.0.1/x" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_OAuthSigning::allowedEndpoints()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(O1::isAllowedEndpoint(QUrl(url)), allowed);
}

TW_TEST_GUILESS_MAIN(tst_OAuthSigning)
#include "tst_oauthsigning.moc"
