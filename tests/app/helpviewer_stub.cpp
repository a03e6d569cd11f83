// A stand-in help viewer for the link tests: started with "-server" it prints its port (with
// a line of junk first in the "junk" modes), notes every start and every page it is sent in the
// file named by TW_STUB_VIEWER_RECORD, and ends on the page "quit". In the "die" mode it ends
// at once without a port.
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = qgetenv("TW_STUB_VIEWER_MODE");
    QFile record(QString::fromLocal8Bit(qgetenv("TW_STUB_VIEWER_RECORD")));
    if (!record.open(QIODevice::Append | QIODevice::Text))
        return 2;
    const auto note = [&record](const QByteArray &line) {
        record.write(line + '\n');
        record.flush();
    };
    note("start " + QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')).toLocal8Bit());
    if (mode == "die")
        return 3;

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 4;
    const unsigned port = server.serverPort();
    if (mode == "junk") {
        std::printf("junk\n%u\n", port);
        std::fflush(stdout);
    } else if (mode == "junk then pause") {
        std::printf("junk\n");
        std::fflush(stdout);
        QTimer::singleShot(200, [port] {
            std::printf("%u\n", port);
            std::fflush(stdout);
        });
    } else {
        std::printf("%u\n", port);
        std::fflush(stdout);
    }
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, note] {
            while (socket->canReadLine()) {
                const QByteArray page = socket->readLine().trimmed();
                note("page " + page);
                if (page == "quit")
                    QCoreApplication::quit();
            }
        });
    });
    return app.exec();
}
