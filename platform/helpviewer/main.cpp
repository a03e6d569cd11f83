// The help viewer the program starts to show its help pages. Started with "-server" it
// listens on the loopback address, prints its port on the first line of its output and shows
// every page name the program sends, one per line; the window stays hidden until the first
// page. Started with a page name, or with nothing, it shows that page or the contents.
#include "platform/helpviewer/HelpPageServer.h"
#include "platform/helpviewer/HelpPages.h"
#include "platform/helpviewer/HelpViewerWindow.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    using namespace Orvan::HelpViewer;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("helpviewer"));
    const QString folder = helpFolderFor(QCoreApplication::applicationDirPath(),
                                         preferredLanguages(QLocale::system().name()));
    HelpViewerWindow window(folder);

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.removeAll(QStringLiteral("-server"))) {
        window.showPage(arguments.value(0, QStringLiteral("contents")));
        return app.exec();
    }

    HelpPageServer server;
    if (!server.listen()) {
        std::fputs("helpviewer: cannot listen on the loopback address\n", stderr);
        return 1;
    }
    QObject::connect(&server, &HelpPageServer::pageRequested, &window, &HelpViewerWindow::showPage);
    // Nobody left to ask for a page and nothing on the screen: nothing to stay for.
    QObject::connect(&server, &HelpPageServer::connectionsClosed, &app, [&window] {
        if (!window.isVisible())
            QCoreApplication::quit();
    });
    std::printf("%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
