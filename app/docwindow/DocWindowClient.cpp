/*
 * Keeps a client's list of windows and the windows' own lists of clients in step; a client
 * unregisters from its windows when it is destroyed.
 */
#include "app/docwindow/DocWindowClient.h"

#include "app/docwindow/DocWindow.h"

namespace Orvan {
namespace DocWindowMan {

DocWindowClient::~DocWindowClient()
{
    // Walks a copy, because unregisterFromDocWindow writes null into m_windows while this loop
    // runs.
    const QList<DocWindow *> windows = m_windows;
    for (DocWindow *window : windows) {
        if (window)
            unregisterFromDocWindow(window);
    }
}

void DocWindowClient::registerWithDocWindow(DocWindow *window)
{
    if (!window || m_windows.contains(window))
        return;
    const int free = m_windows.indexOf(nullptr);
    if (free >= 0)
        m_windows[free] = window;
    else
        m_windows.append(window);
    window->addDocWindowClient(this);
}

void DocWindowClient::unregisterFromDocWindow(DocWindow *window)
{
    bool emptied = false;
    for (DocWindow *&entry : m_windows) {
        if (entry && entry == window) {
            // Clearing the slot instead of removing it leaves the list's length unchanged during
            // the walk.
            entry = nullptr;
            emptied = true;
        }
    }
    if (emptied)
        window->removeDocWindowClient(this);
}

} // namespace DocWindowMan
} // namespace Orvan
