#pragma once

#include <QList>

namespace Orvan {
namespace DocWindowMan {

class DocWindow;

// Takes part in closing a window: asked first whether the window may close, told when
// it does. Registration is mutual; emptied entries stay and are reused.
class DocWindowClient
{
public:
    DocWindowClient() = default;
    virtual ~DocWindowClient();

    DocWindowClient(const DocWindowClient &) = delete;
    DocWindowClient &operator=(const DocWindowClient &) = delete;

    virtual bool canCloseWindow(DocWindow *window) = 0;
    virtual void windowClosing(DocWindow *window) = 0;

    void registerWithDocWindow(DocWindow *window);
    void unregisterFromDocWindow(DocWindow *window);

private:
    QList<DocWindow *> m_windows;
};

} // namespace DocWindowMan
} // namespace Orvan
