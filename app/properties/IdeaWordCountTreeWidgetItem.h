#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeWidgetItem>

namespace Orvan {
namespace Document {
class IdeaNode;
}
namespace DocMan {

// One section of the word counts: the words of the idea's subtree, and for its tree the share
// of all words and of the words required. The counts are read from the idea as the row is
// drawn; the tree's totals are taken when the row is made.
class IdeaWordCountTreeWidgetItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
public:
    enum Column { SectionColumn, WordCountColumn, RequiredColumn, RequiredShareColumn };

    IdeaWordCountTreeWidgetItem(QObject *parent, Document::IdeaNode *idea);
    // For a maker that knows the tree's central idea already: finding it climbs the tree.
    IdeaWordCountTreeWidgetItem(QObject *parent, Document::IdeaNode *idea, Document::IdeaNode *central);
    ~IdeaWordCountTreeWidgetItem() override;

    Document::IdeaNode *idea() const;

    QVariant data(int column, int role) const override;
    // Column 2 takes a tree's required word count; nothing else is edited through the model.
    void setData(int column, int role, const QVariant &value) override;

    // Takes the tree's required word count again, here and in every row below.
    void updateRequiredWordCount();

private:
    QVariant displayText(int column) const;
    bool showsRequiredShare() const;

    QPointer<Document::IdeaNode> m_idea;
    QPointer<Document::IdeaNode> m_central;
    int m_treeWordCount = 0;
    int m_treeRequiredWordCount = 0;
};

} // namespace DocMan
} // namespace Orvan
