#pragma once

#include "framework/app/Application.h"

#include <QtGlobal>

class QMessageLogContext;

namespace Orvan {
namespace OrvanApp {

// The Qt message handler of the running program. A fatal message prints "Fatal: %s\n" on
// standard error and aborts; every other message is dropped, unless the environment variable
// TW_QT_MESSAGES is set to 1, which lets them through to Qt's own output for debugging.
void applicationMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// The program's application object: one per process, on main's stack, destroyed last. From
// its construction on, the program's message handler is installed.
class Application : public OrvanUtil::Application
{
    Q_OBJECT
public:
    Application(const QString &appId, int &argc, char **argv);
    ~Application() override;

    // Null before the object exists and after it has gone.
    static Application *instance();
};

} // namespace OrvanApp
} // namespace Orvan
