/*
 * Listing a child and owning it are separate steps: the constructor sets only the parent links, so
 * whoever creates an item must also pass it to the parent's appendChild.
 */
#include "language/phrasebank/PhraseBankTreeItem.h"

namespace Orvan {
namespace PhraseBankMan {

PhraseBankTreeItem::PhraseBankTreeItem(const QString &title, PhraseBankTreeItem *parent, QObject *owner)
    : QObject(parent ? parent : owner)
    , m_parent(parent)
    , m_title(title)
{
}

PhraseBankTreeItem::~PhraseBankTreeItem() = default;

void PhraseBankTreeItem::appendChild(PhraseBankTreeItem *item)
{
    m_children.append(item);
}

PhraseBankTreeItem *PhraseBankTreeItem::child(int i) const
{
    return i >= 0 && i < m_children.size() ? m_children.at(i).data() : nullptr;
}

bool PhraseBankTreeItem::isPlain() const
{
    return !m_comment && !m_information && m_marker.isEmpty() && !m_url.isValid();
}

void PhraseBankTreeItem::clearChildren()
{
    // The member list is emptied before the first delete, so nothing that runs during destruction
    // can find a half-deleted child through it.
    const QVector<QPointer<PhraseBankTreeItem>> children = m_children;
    m_children.clear();
    for (const QPointer<PhraseBankTreeItem> &item : children)
        delete item.data();
}

} // namespace PhraseBankMan
} // namespace Orvan
