#include "framework/managers/HelpKey.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QWidget>

namespace Orvan {
namespace OrvanBase {

namespace {

QObject *helpManagerOf(const QObject *container)
{
    QObject *help = managerOfKind(container, ManagerKind::Help);
    // The help manager lives in a library above this one; it answers by its slot's name.
    return help && help->metaObject()->indexOfMethod("showPage(QString)") >= 0 ? help : nullptr;
}

} // namespace

Container *windowContainer(const QWidget *widget)
{
    // A window owns its container as a direct child; a dialog reaches it through its parents.
    for (const QObject *object = widget; object; object = object->parent()) {
        if (auto *container = object->findChild<Container *>(QString(), Qt::FindDirectChildrenOnly))
            return container;
    }
    return nullptr;
}

bool showHelpPageFor(const QWidget *widget, const QString &page)
{
    QObject *help = helpManagerOf(windowContainer(widget));
    // A dialog shown before any window (the open dialog at start-up) uses any window's help.
    if (!help) {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if ((help = helpManagerOf(windowContainer(window))))
                break;
        }
    }
    if (!help || page.isEmpty())
        return false;
    return QMetaObject::invokeMethod(help, "showPage", Q_ARG(QString, page));
}

namespace {

// Takes F1 before any shortcut does, wherever the keyboard is in the window: the document
// window's own F1 (the help contents) also answers in a tool window it owns, and two answers
// to one key would run neither.
class HelpKeyFilter : public QObject
{
public:
    HelpKeyFilter(QWidget *window, std::function<QString()> page)
        : QObject(window)
        , m_window(window)
        , m_page(std::move(page))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->matches(QKeySequence::HelpContents))
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress)
            showHelpPageFor(m_window, m_page());
        return true;
    }

private:
    QWidget *m_window;
    std::function<QString()> m_page;
};

} // namespace

void answerHelpKey(QWidget *dialog, std::function<QString()> page)
{
    if (dialog)
        new HelpKeyFilter(dialog, std::move(page));
}

void answerHelpKey(QWidget *dialog, const QString &page)
{
    answerHelpKey(dialog, [page] { return page; });
}

} // namespace OrvanBase
} // namespace Orvan
