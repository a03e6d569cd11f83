#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;
class QTcpSocket;

namespace Orvan {
namespace HelpMan {

// The program's end of the link with the help viewer: starts the viewer with "-server",
// reads the port it prints on its first line, connects to it and sends each page name on a
// line of its own. A page asked for while no link stands waits until one does; only the last
// one asked for is sent.
class HelpViewerClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen)
public:
    // The viewer is "HelpViewer" in the help folder, or the program's own viewer beside it
    // when the folder text is empty.
    explicit HelpViewerClient(const QString &helpFolder, QObject *parent = nullptr, const char *name = nullptr);
    ~HelpViewerClient() override;

    bool isOpen() const { return m_open; }
    QString programPath() const { return m_programPath; }

signals:
    void HelpViewerOpened();
    void HelpViewerClosed();
    void error(const QString &text);

public slots:
    virtual void openHelpViewer();
    virtual void closeHelpViewer();
    virtual void showPage(const QString &page);
    void socketConnected();
    void socketConnectionClosed();
    void readPort();

private:
    void sendPage(const QString &page);
    void stopProcess();
    void dropFailedStart();

    QString m_host;
    QString m_programPath;
    QString m_pendingPage;
    QTcpSocket *m_socket = nullptr;
    QPointer<QProcess> m_process;
    bool m_open = false;
};

} // namespace HelpMan
} // namespace Orvan
