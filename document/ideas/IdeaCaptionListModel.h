#pragma once

#include "document/ideas/IdeaListModelBase.h"

#include <QString>
#include <QVector>

namespace Orvan {
namespace Document {

// The ideas a list of images or of tables lists on one layer, one row each with its number
// and title, in the list's cache order (ascending id) until sorted. The two list models
// differ only in the kind they follow and their texts.
class IdeaCaptionListModel : public IdeaListModelBase
{
    Q_OBJECT
public:
    ~IdeaCaptionListModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

public slots:
    void onIdeaNodeListChanged(const QUuid &id, int layer);
    void onIdeaNodeContentsChanged();

protected:
    // images: a list of images (image ideas, their numbers and sets), else of tables.
    IdeaCaptionListModel(IdeaNode *listIdea, int layer, bool images, QObject *parent);

    // Header texts of columns 0 and 1, and their tool tips.
    virtual QString headerText(int section, bool toolTip) const = 0;

    void onSetChanged(const QUuid &id, int set);
    void onNumberChanged(const QUuid &id, int layer, int number);

    void fillRows(IdeaNode *listIdea) override;
    bool rowLess(int a, int b, int column) const override;
    void reorderValues(const QVector<int> &order) override;
    int titleColumn() const override;
    void storeTitle(int row, const QString &title) override;

private:
    struct Row
    {
        QString title;
        int number = 0;
    };

    bool m_images;
    QVector<Row> m_rows;
};

// The images of a list-of-images idea.
class IdeaLOIModel : public IdeaCaptionListModel
{
    Q_OBJECT
public:
    IdeaLOIModel(IdeaNode *listIdea, int layer, QObject *parent);
    ~IdeaLOIModel() override;

public slots:
    void onIdeaNodeImageSetChanged(const QUuid &id, int set);
    void onIdeaNodeImageNoChanged(const QUuid &id, int layer, int number);

protected:
    QString headerText(int section, bool toolTip) const override;
};

// The tables of a list-of-tables idea.
class IdeaLOTModel : public IdeaCaptionListModel
{
    Q_OBJECT
public:
    IdeaLOTModel(IdeaNode *listIdea, int layer, QObject *parent);
    ~IdeaLOTModel() override;

public slots:
    void onIdeaNodeTableNoChanged(const QUuid &id, int layer, int number);
    void onIdeaNodeTableSetChanged(const QUuid &id, int set);

protected:
    QString headerText(int section, bool toolTip) const override;
};

} // namespace Document
} // namespace Orvan
