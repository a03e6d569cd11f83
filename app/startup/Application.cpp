/*
 * Puts the program's own message handler in place for the lifetime of the application object and
 * makes that object reachable through a static pointer. The constructor reads the environment
 * switch first, then keeps the replaced handler, which receives the messages let through and is
 * put back by the destructor.
 */
#include "app/startup/Application.h"

#include "app/startup/AppShellLogging.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace Orvan {
namespace OrvanApp {

namespace {

Application *s_application = nullptr;
QtMessageHandler s_qtHandler = nullptr;
bool s_passMessages = false;

} // namespace

void applicationMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Fatal: %s\n", message.toLocal8Bit().constData());
        // Flushed by hand, since abort need not flush open streams.
        std::fflush(stderr);
        std::abort();
    }
    // The handler is live before the constructor has stored the old one, so s_qtHandler can still
    // be null here.
    if (s_passMessages && s_qtHandler)
        s_qtHandler(type, context, message);
}

Application::Application(const QString &appId, int &argc, char **argv)
    : OrvanUtil::Application(appId, argc, argv)
{
    s_application = this;
    s_passMessages = qEnvironmentVariableIntValue("TW_QT_MESSAGES") == 1;
    s_qtHandler = qInstallMessageHandler(applicationMessageHandler);
    // Whoever handles another start's message does so on its own; this line is the trace.
    connect(this, &Platform::SingleInstanceApplication::messageReceived, this,
            [](const QString &message) { qCInfo(lcAppShell, "message from another start: %s", qUtf8Printable(message)); });
}

Application::~Application()
{
    qInstallMessageHandler(s_qtHandler);
    s_qtHandler = nullptr;
    s_application = nullptr;
}

Application *Application::instance()
{
    return s_application;
}

} // namespace OrvanApp
} // namespace Orvan
