// The loopback reply server on its own: what it answers to raw requests, what it hands on,
// and where and how long it listens.
#include "references/online/oauth/O2ReplyServer.h"
#include "tests/support/TestRegistry.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using StringMap = QMap<QString, QString>;

namespace {

// Sends the bytes in the given pieces and returns all the server answers before it closes.
QByteArray exchange(quint16 port, const QList<QByteArray> &pieces)
{
    // Neither waitForConnected() nor waitForBytesWritten() runs the event loop. A server living in
    // the same thread therefore gets to read and answer only inside qWait() and closed.wait().
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return "no connection";
    for (int i = 0; i < pieces.size(); ++i) {
        socket.write(pieces.at(i));
        socket.waitForBytesWritten(5000);
        // Space the pieces, so that the server mostly reads each on its own.
        if (i + 1 < pieces.size())
            QTest::qWait(20);
    }
    QByteArray answer;
    // The spy sees only a close that comes after this point. If the server already closed during
    // one of the pauses above, the state test ends the loop at once instead of waiting the full
    // five seconds.
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    while (socket.state() == QAbstractSocket::ConnectedState && closed.isEmpty()) {
        if (!closed.wait(5000))
            break;
    }
    // Bytes that arrived stay readable after the disconnect. After a timeout this returns whatever
    // came so far, so the caller's comparison fails instead of the test hanging.
    answer += socket.readAll();
    return answer;
}

} // namespace

// The tests of a running server mostly listen on port 0, where the system picks a free port, and
// read the number back through serverPort(). The parser is tested apart, with no socket.
class tst_ReplyServer : public QObject
{
    Q_OBJECT

private slots:
    void parseRequest_data();
    void parseRequest();
    void answersTheCallbackOnce();
    void requestLineInPieces();
    void overlongLineAnsweredWithoutSignal();
    void listensOnLoopbackOnly();
    void takenPortFallsBack();
    void earlierConnectionAfterTheCallbackGetsNothing();
};

void tst_ReplyServer::parseRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<StringMap>("expected");
    // Names and values are split before percent-decoding: a%2Fb becomes a/b and v%20w becomes "v
    // w". The Host line adds nothing to the map.
    QTest::newRow("callback") << QByteArray("GET /?oauth_token=a%2Fb&oauth_verifier=v%20w HTTP/1.1\r\nHost: x\r\n")
                              << StringMap{{"oauth_token", "a/b"}, {"oauth_verifier", "v w"}};
    QTest::newRow("later pair wins") << QByteArray("GET /cb?a=1&a=2 HTTP/1.0\r\n") << StringMap{{"a", "2"}};
    QTest::newRow("no query") << QByteArray("GET / HTTP/1.1\r\n") << StringMap{};
    QTest::newRow("POST") << QByteArray("POST /?oauth_token=a HTTP/1.1\r\n") << StringMap{};
    // The target has to start with a path. A refused request gives the same empty map as one
    // without a query, so the caller can't tell the two apart.
    QTest::newRow("absolute target") << QByteArray("GET http://evil/?a=1 HTTP/1.1\r\n") << StringMap{};
    QTest::newRow("not HTTP") << QByteArray("GET /?a=1 SPDY\r\n") << StringMap{};
    QTest::newRow("garbage") << QByteArray("\x01\x02\x03") << StringMap{};
}

void tst_ReplyServer::parseRequest()
{
    QFETCH(QByteArray, request);
    // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
    // arguments.
    QFETCH(StringMap, expected);
    QCOMPARE(O2ReplyServer::parseRequest(request), expected);
}

void tst_ReplyServer::answersTheCallbackOnce()
{
    O2ReplyServer server;
    // This matches the oauth_token sent below. Tests that leave the expected token unset still get
    // their signal.
    server.setExpectedToken(QStringLiteral("t"));
    QSignalSpy received(&server, &O2ReplyServer::verificationReceived);
    QVERIFY(server.listenOnLoopback(0));
    const QByteArray answer
        = exchange(server.serverPort(), {"GET /?oauth_token=t&oauth_verifier=v HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"});
    // The whole answer is compared, down to the space after OK. The body has 6 + 7 = 13 bytes, as
    // Content-Length says.
    QCOMPARE(answer, QByteArray("HTTP/1.0 200 OK \r\nContent-Type: text/html; charset=\"utf-8\"\r\n"
                                "Content-Length: 13\r\n\r\n<HTML></HTML>"));
    QCOMPARE(received.count(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(received.first().first().value<StringMap>(), (StringMap{{"oauth_token", "t"}, {"oauth_verifier", "v"}}));
    // One accepted callback ends the listening.
    QVERIFY(!server.isListening());
}

void tst_ReplyServer::requestLineInPieces()
{
    O2ReplyServer server;
    QSignalSpy received(&server, &O2ReplyServer::verificationReceived);
    QVERIFY(server.listenOnLoopback(0));
    // The cuts fall inside a parameter name and inside the HTTP version, so the server has to
    // gather bytes until the line is complete before it parses.
    const QByteArray answer = exchange(server.serverPort(), {"GET /?oauth_tok", "en=t&oauth_verifier=v HT", "TP/1.1\r\n\r\n"});
    QVERIFY(answer.startsWith("HTTP/1.0 200 OK"));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().value<StringMap>().value("oauth_token"), QStringLiteral("t"));
}

void tst_ReplyServer::overlongLineAnsweredWithoutSignal()
{
    O2ReplyServer server;
    QSignalSpy received(&server, &O2ReplyServer::verificationReceived);
    QVERIFY(server.listenOnLoopback(0));
    // The 18 bytes up to the equals sign and MaxRequestLine + 10 more exceed the limit, and no
    // line end follows. The server has to answer on length alone.
    const QByteArray answer
        = exchange(server.serverPort(), {"GET /?oauth_token=" + QByteArray(O2ReplyServer::MaxRequestLine + 10, 'x')});
    QVERIFY(answer.startsWith("HTTP/1.0 400 Bad Request"));
    QCOMPARE(received.count(), 0);
    // A refused request leaves the server open, so the real callback can still arrive.
    QVERIFY(server.isListening());
}

void tst_ReplyServer::listensOnLoopbackOnly()
{
    O2ReplyServer server;
    QVERIFY(server.listenOnLoopback(0));
    QCOMPARE(server.serverAddress(), QHostAddress(QHostAddress::LocalHost));
    server.stopListening();
    QVERIFY(!server.isListening());
}

void tst_ReplyServer::takenPortFallsBack()
{
    // This server holds its port until the test ends, so the one below can't get the port it asks
    // for and has to take another while still reporting success.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    O2ReplyServer server;
    QVERIFY(server.listenOnLoopback(other.serverPort()));
    QVERIFY(server.serverPort() != other.serverPort());
}

void tst_ReplyServer::earlierConnectionAfterTheCallbackGetsNothing()
{
    O2ReplyServer server;
    QSignalSpy received(&server, &O2ReplyServer::verificationReceived);
    QVERIFY(server.listenOnLoopback(0));
    // Connected before the callback arrives, so closing the listening socket doesn't by itself end
    // this connection.
    QTcpSocket early;
    early.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(early.waitForConnected(5000));
    QVERIFY(exchange(server.serverPort(), {"GET /?oauth_token=t&oauth_verifier=v HTTP/1.1\r\n\r\n"}).contains("200 OK"));
    // The verifier differs, but a second signal for it would raise the count below to 2.
    early.write("GET /?oauth_token=t&oauth_verifier=w HTTP/1.1\r\n\r\n");
    // The close has to come after this request. Had the server dropped the connection while
    // exchange() ran the event loop, the spy would see nothing and the wait would fail.
    QSignalSpy closed(&early, &QTcpSocket::disconnected);
    QVERIFY(closed.wait(5000));
    QVERIFY(early.readAll().startsWith("HTTP/1.0 404"));
    QCOMPARE(received.count(), 1);
}

TW_TEST_GUILESS_MAIN(tst_ReplyServer)
#include "tst_replyserver.moc"
