/*
 * Fills one tree row from an idea and answers for that idea's id. Both constructors store idea and
 * layer and then call fillTexts, which copies the texts once, so later changes to the idea do not
 * show. data() reads the id afresh at each call.
 */
#include "references/dialogs/IdeaTreeWidgetItem.h"

#include "core/HeadingIdStyle.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "references/model/BibFieldIds.h"

#include <QTreeWidget>
#include <QUuid>

namespace Orvan {
namespace RefMan {

using Document::IdeaNode;

namespace {

QString shortened(const QString &text)
{
    if (text.size() <= IdeaTreeWidgetItem::MaxShownLength)
        return text;
    // The dots come on top of the limit: 31 characters become 30 plus "...", 33 in all.
    return text.left(IdeaTreeWidgetItem::MaxShownLength) + QLatin1String("...");
}

} // namespace

IdeaTreeWidgetItem::IdeaTreeWidgetItem(QTreeWidget *tree, IdeaNode *idea, int layer, bool topLevel)
    : QObject(tree)
    , QTreeWidgetItem(tree)
    , m_idea(idea)
    , m_layer(layer)
{
    fillTexts(topLevel);
}

// A QTreeWidgetItem is no QObject, so the tree widget of the parent item serves as QObject parent.
IdeaTreeWidgetItem::IdeaTreeWidgetItem(QTreeWidgetItem *parent, IdeaNode *idea, int layer, bool topLevel)
    : QObject(parent ? parent->treeWidget() : nullptr)
    , QTreeWidgetItem(parent)
    , m_idea(idea)
    , m_layer(layer)
{
    fillTexts(topLevel);
}

IdeaTreeWidgetItem::~IdeaTreeWidgetItem() = default;

IdeaNode *IdeaTreeWidgetItem::idea() const
{
    return qobject_cast<IdeaNode *>(m_idea.data());
}

void IdeaTreeWidgetItem::fillTexts(bool topLevel)
{
    IdeaNode *node = idea();
    if (!node)
        return;
    QString text;
    // A number "2.1" and a title "Methods" give "2.1 Methods"; without a number the title stands
    // alone.
    if (!topLevel && !Document::IdeaNodeTypes::isHyperlinkReferenceTableOrImage(node->ideaType())) {
        const QString number = node->headingIdStyle().format(node->headingId(m_layer), false, true);
        if (!number.isEmpty())
            text = number + QLatin1Char(' ');
    }
    setText(0, text + node->title());
    if (node->ideaType() != Document::IdeaNodeTypes::BibRef)
        return;
    setText(1, shortened(node->refFieldValue(BibRefLib::BibFieldIds::Author).toString()));
    setText(2, node->refFieldValue(BibRefLib::BibFieldIds::Year).toString());
    setText(3, shortened(node->refFieldValue(BibRefLib::BibFieldIds::Title).toString()));
}

QVariant IdeaTreeWidgetItem::data(int column, int role) const
{
    // Once the idea is gone the result is an invalid QVariant, which callers must expect.
    if (role == Qt::UserRole) {
        if (const IdeaNode *node = idea())
            return QVariant::fromValue(node->id());
        return QVariant();
    }
    return QTreeWidgetItem::data(column, role);
}

} // namespace RefMan
} // namespace Orvan
