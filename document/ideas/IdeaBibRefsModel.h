#pragma once

#include "document/ideas/IdeaListModelBase.h"
#include "references/model/BibRefStruct.h"
#include "references/model/BibUtils.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Orvan {
namespace Document {

// The references a reference list idea lists on one layer, one row each: its index (shown
// as "unused" when nothing cites it), title, reference type and one column per field that
// any listed reference holds.
class IdeaBibRefsModel : public IdeaListModelBase
{
    Q_OBJECT
public:
    IdeaBibRefsModel(IdeaNode *bibIdea, int layer, QObject *parent);
    ~IdeaBibRefsModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

public slots:
    void onBibIdeaNodeContentsChanged(const QUuid &id, int layer);
    void onIdeaNodeRefTypeChanged(const QUuid &id, Orvan::BibRefLib::BibUtils::RefType type);
    void onIdeaNodeRefFieldValueChanged(const QUuid &id,
                                        Orvan::BibRefLib::BibUtils::FieldType field,
                                        const QVariant &value);

protected:
    void fillRows(IdeaNode *bibIdea) override;
    bool rowLess(int a, int b, int column) const override;
    void reorderValues(const QVector<int> &order) override;
    int titleColumn() const override;
    void storeTitle(int row, const QString &title) override;

private:
    struct Row
    {
        BibRefLib::BibRefStruct record;
        QString title;
        BibRefLib::BibUtils::RefType type = 0;
        // 1-based among the listed references; negative when nothing cites it.
        int index = 0;
    };

    QVector<Row> m_rows;
    QList<BibRefLib::BibUtils::FieldType> m_fieldColumns;
};

} // namespace Document
} // namespace Orvan
