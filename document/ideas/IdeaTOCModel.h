#pragma once

#include "core/HeadingId.h"
#include "document/ideas/IdeaListModelBase.h"

#include <QString>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

// The ideas a table-of-contents idea lists on one layer, one row each: sequence number,
// heading number, title and word counts (columns 3 to 5 only while tables of contents
// offer word counts). Follows the listed ideas' changes and can be sorted by any column.
class IdeaTOCModel : public IdeaListModelBase
{
    Q_OBJECT
public:
    IdeaTOCModel(IdeaNode *tocIdea, int layer, QObject *parent);
    ~IdeaTOCModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int totalWordCount() const { return m_total; }

public slots:
    void onIdeaListChanged(const QUuid &id, int layer);
    void onIdeaNodeLevelChanged(const QUuid &id, int layer, int level);
    void onIdeaNodePriorityChanged(const QUuid &id, int layer, int priority);
    void onIdeaNodeHeadingIdChanged(const QUuid &id, int layer, const QString &headingId);
    void onIdeaNodeWordCountChanged(const QUuid &id, int count);
    void onIdeaNodeSubtreeWordCountChanged(const QUuid &id, int layer, int count);
    void onTotalWordCountChanged(const QUuid &id, int layer, int count);
    void onIdeaTypeInTOCChanged(int type, bool on);
    void onIdeaTypeUsesLabelChanged(int type, bool on);
    void onShowWordCountMaxLevelChanged(int level);

protected:
    void fillRows(IdeaNode *tocIdea) override;
    bool rowLess(int a, int b, int column) const override;
    // The outline order.
    bool rowTieLess(int a, int b) const override;
    void reorderValues(const QVector<int> &order) override;
    int titleColumn() const override;
    void storeTitle(int row, const QString &title) override;
    // The contents keep their sort through every rebuild.
    bool sortsOnRebuild() const override { return true; }

private:
    struct Row
    {
        int number = 0;
        Util::HeadingId heading;
        int level = 1;
        QString title;
        int wordCount = 0;
        int subtreeWordCount = 0;
    };

    // The ideas listed afresh: new sequence and heading numbers for the rows from the first
    // place the outline changed, or from the changed idea's place (its old position), on;
    // a rebuild when other ideas are listed.
    void renumber(int changedAt);
    void updateHeading(const QUuid &id, int layer);
    // The listed idea with this id: the contents idea itself or one of its siblings.
    static IdeaNode *ideaWithId(IdeaNode *toc, const QUuid &id);
    bool showsWordCounts(const Row &row) const;

    QVector<Row> m_rows;
    // The list as of the last rebuild or renumbering, in sequence order.
    QVector<QUuid> m_listedIds;
    int m_total = 0;
    int m_showWordCountMaxLevel = 1;
};

} // namespace Document
} // namespace Orvan
