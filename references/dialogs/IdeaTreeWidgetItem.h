#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeWidgetItem>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace RefMan {

// One idea in a tree of the reference selection dialog. Its texts are taken when it is made;
// its identity is read from the idea while the idea lives (null once it has gone).
class IdeaTreeWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    // topLevel: the item stands at the top of the tree, where no heading number is shown.
    IdeaTreeWidgetItem(QTreeWidget *tree, Orvan::Document::IdeaNode *idea, int layer, bool topLevel);
    IdeaTreeWidgetItem(QTreeWidgetItem *parent, Orvan::Document::IdeaNode *idea, int layer, bool topLevel);
    ~IdeaTreeWidgetItem() override;

    QVariant data(int column, int role) const override;

    Orvan::Document::IdeaNode *idea() const;

    // The longest author or title text shown whole; longer ones are cut and end in "...".
    static const int MaxShownLength = 30;

private:
    void fillTexts(bool topLevel);

    QPointer<QObject> m_idea;
    int m_layer = 0;
};

} // namespace RefMan
} // namespace Orvan
