/*
 * Keeps a list of actions built from picture and text pairs and offers them in a menu, with one of
 * them as the button's default action. setItems() fills list and menu together, so an action's
 * place in the list is the index listeners receive. A click on the button triggers the default
 * action and a menu choice triggers the chosen one; either way the menu's triggered signal leads
 * to handleTriggered(), which makes that action the default and emits its index.
 */
#include "widgets/controls/PixmapVectorToolButtonMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace Orvan {
namespace OrvanWidgets {

PixmapVectorToolButtonMenu::PixmapVectorToolButtonMenu(QWidget *parent, const QString &title, int iconSize)
    : UIUtil::ToolButtonMenu(parent)
{
    menu()->setTitle(title);
    // Until entries are given the button shows the title on a blank picture.
    QPixmap blank(iconSize, iconSize);
    blank.fill(Qt::transparent);
    auto *placeholder = new QAction(QIcon(blank), title, this);
    m_entries.append(placeholder);
    setDefaultAction(placeholder);
    connect(this, &QToolButton::clicked, this, &PixmapVectorToolButtonMenu::handleClicked);
    connect(menu(), &QMenu::triggered, this, &PixmapVectorToolButtonMenu::handleTriggered);
}

PixmapVectorToolButtonMenu::~PixmapVectorToolButtonMenu() = default;

void PixmapVectorToolButtonMenu::setItems(const QVector<QPair<QPixmap, QString>> &items)
{
    m_entries.clear();
    menu()->clear();
    for (const QPair<QPixmap, QString> &item : items) {
        auto *action = new QAction(QIcon(item.first), item.second, this);
        m_entries.append(action);
        menu()->addAction(action);
    }
    if (!items.isEmpty())
        setDefaultAction(m_entries.first().data());
}

QList<QAction *> PixmapVectorToolButtonMenu::entries() const
{
    QList<QAction *> result;
    for (const QPointer<QAction> &entry : m_entries)
        result.append(entry.data());
    return result;
}

// QWidget::setEnabled() is not virtual, so a call through a base pointer reaches the button alone.
// The entries must follow because a tool button takes its enabled state from its default action:
// an entry left enabled would enable the button again once it is shown.
void PixmapVectorToolButtonMenu::setEnabled(bool enabled)
{
    QToolButton::setEnabled(enabled);
    for (const QPointer<QAction> &entry : qAsConst(m_entries)) {
        if (entry)
            entry->setEnabled(enabled);
    }
}

void PixmapVectorToolButtonMenu::setCurrentIndex(int index)
{
    if (index >= 0 && index < m_entries.size() && m_entries.at(index))
        setDefaultAction(m_entries.at(index).data());
}

void PixmapVectorToolButtonMenu::handleClicked()
{
    // A click triggers the entry shown, which the menu reports; nothing more to do here.
}

void PixmapVectorToolButtonMenu::handleTriggered(QAction *action)
{
    // An action that is in the menu but not in the list gives -1 and is not reported.
    const int index = m_entries.indexOf(action);
    if (index < 0)
        return;
    setDefaultAction(action);
    emit clicked(index);
}

} // namespace OrvanWidgets
} // namespace Orvan
