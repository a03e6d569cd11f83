/*
 * Gives a word count row a spin box whose changes go straight to the row's idea. The idea is taken
 * from the tree's current row, not from the index, so the edited row must be the current one.
 */
#include "app/properties/EditorDelegate.h"

#include "app/properties/IdeaWordCountTreeWidgetItem.h"
#include "document/ideas/IdeaNode.h"

#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>

namespace Orvan {
namespace DocMan {

namespace {
const int RequiredLayer = 0;
const int MaxRequiredWordCount = 1000000;
const int MaxRequiredShare = 100;

Document::IdeaNode *currentRowIdea(const QTreeWidget *tree)
{
    auto *row = tree ? dynamic_cast<IdeaWordCountTreeWidgetItem *>(tree->currentItem()) : nullptr;
    return row ? row->idea() : nullptr;
}
} // namespace

EditorDelegate::EditorDelegate(QTreeWidget *tree)
    : QItemDelegate(tree)
    , m_tree(tree)
{
}

EditorDelegate::~EditorDelegate() = default;

QWidget *EditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    Document::IdeaNode *idea = currentRowIdea(m_tree.data());
    if (!idea)
        return nullptr;
    const bool central = idea->isCentral(RequiredLayer);
    // The central idea takes a count from 0 to 1000000 and a level 2 idea a share from 0 to 100,
    // each in its own column. Elsewhere the null editor keeps the cell read-only.
    int maximum = 0;
    if (central && index.column() == IdeaWordCountTreeWidgetItem::RequiredColumn)
        maximum = MaxRequiredWordCount;
    else if (!central && idea->level(RequiredLayer) == 2
             && index.column() == IdeaWordCountTreeWidgetItem::RequiredShareColumn)
        maximum = MaxRequiredShare;
    else
        return nullptr;
    auto *spinBox = new QSpinBox(parent);
    // The range comes first because setValue() clamps: at the default maximum of 99, a stored 500
    // would become 99. Both precede the connection, so filling the box writes nothing.
    spinBox->setRange(0, maximum);
    spinBox->setValue(idea->requiredWordCount(RequiredLayer));
    spinBox->setGeometry(option.rect);
    // The idea may be deleted while the editor is open.
    const QPointer<Document::IdeaNode> edited(idea);
    connect(spinBox, qOverload<int>(&QSpinBox::valueChanged), spinBox, [edited](int value) {
        if (edited)
            edited->setRequiredWordCount(RequiredLayer, value);
    });
    return spinBox;
}

void EditorDelegate::setEditorData(QWidget *editor, const QModelIndex &) const
{
    auto *spinBox = qobject_cast<QSpinBox *>(editor);
    Document::IdeaNode *idea = currentRowIdea(m_tree.data());
    if (!spinBox || !idea)
        return;
    // Showing the stored value is no change of it.
    const QSignalBlocker quiet(spinBox);
    spinBox->setValue(idea->requiredWordCount(RequiredLayer));
}

void EditorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *spinBox = qobject_cast<QSpinBox *>(editor);
    if (!spinBox || !model)
        return;
    // Takes in typed text that the box has not yet turned into its value.
    spinBox->interpretText();
    model->setData(index, spinBox->value(), Qt::EditRole);
}

} // namespace DocMan
} // namespace Orvan
