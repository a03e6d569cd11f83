#include "framework/managers/HelpKey.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"

#include <QApplication>
#include <QList>
#include <QKeySequence>
#include <QMetaObject>
#include <QShortcut>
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

void answerHelpKey(QWidget *dialog, std::function<QString()> page)
{
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, dialog);
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(helpKey, &QShortcut::activated, dialog,
                     [dialog, page = std::move(page)] { showHelpPageFor(dialog, page()); });
}

void answerHelpKey(QWidget *dialog, const QString &page)
{
    answerHelpKey(dialog, [page] { return page; });
}

} // namespace OrvanBase
} // namespace Orvan
