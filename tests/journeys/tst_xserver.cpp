#include "tests/support/TestRegistry.h"
#include "tests/support/XServer.h"

#include <QLocalSocket>
#include <QTest>

#include <memory>
#include <vector>

using TestSupport::XServer;

namespace {

// The opening of the X protocol for a client on this machine, little-endian, without
// authorisation: the server answers with 1 when it takes the client.
QByteArray setupRequest()
{
    return QByteArray::fromHex("6c000b000000000000000000");
}

} // namespace

// The journeys' own X server: the program they start and the xdotool calls that watch it
// connect and leave all the time, and every one of them must be served.
class tst_XServer : public QObject
{
    Q_OBJECT
private slots:
    void clientsComingAndGoingAreAllServed();
};

void tst_XServer::clientsComingAndGoingAreAllServed()
{
    XServer x;
    QVERIFY(!x.display().isEmpty());
    const QString socketPath = QStringLiteral("/tmp/.X11-unix/X") + x.display().mid(1);
    // Three at a time, as the polls of a journey and a program starting meanwhile: all leave
    // together, and the next ones come at once.
    QStringList refused;
    for (int round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<QLocalSocket>> clients;
        for (int i = 0; i < 3; ++i) {
            clients.push_back(std::make_unique<QLocalSocket>());
            clients.back()->connectToServer(socketPath);
        }
        for (const std::unique_ptr<QLocalSocket> &client : clients) {
            QByteArray answer;
            if (client->waitForConnected(10000) && client->write(setupRequest()) == 12
                && client->waitForBytesWritten(10000) && client->waitForReadyRead(10000))
                answer = client->read(1);
            if (answer != QByteArray(1, '\1'))
                refused << QStringLiteral("round %1: %2").arg(round).arg(client->errorString());
        }
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char('\n'))));
}

TW_TEST_MAIN(tst_XServer)
#include "tst_xserver.moc"
