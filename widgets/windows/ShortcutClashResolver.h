#pragma once

#include <QObject>

class QAction;
class QEvent;
class QKeySequence;

namespace Orvan {
namespace OrvanWidgets {

// An idea's own window (its text, its table) stands as a tool window of its document window,
// and Qt lets the keys of the document window work in a tool window too. Where both windows
// have a command for a key, Qt runs neither; this filter gives such a key to the idea window
// that holds the keyboard, and leaves every other key to the document window.
class ShortcutClashResolver : public QObject
{
    Q_OBJECT
public:
    // Watches the application's shortcut events, once per process.
    static void install();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ShortcutClashResolver(QObject *parent);
    // The command of the key in the idea window that holds the keyboard; null when the
    // keyboard is elsewhere or that window has no command for the key.
    static QAction *focusedWindowCommand(const QKeySequence &key);
};

} // namespace OrvanWidgets
} // namespace Orvan
