#pragma once

#include "language/phrasebank/PhraseBankTreeItem.h"

#include <QAbstractItemModel>
#include <QPointer>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace PhraseBankMan {

// Phrase-bank documents as one read-only tree: every visible central idea a category, every
// line of an idea's body a phrase, sub-ideas sub-categories. While information is hidden only
// plain items are rows.
class PhraseBankTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit PhraseBankTreeModel(QObject *parent);
    ~PhraseBankTreeModel() override;

    // Adds the categories of one phrase-bank document below the root; a file that cannot be
    // read adds nothing.
    void loadFile(const QString &path);
    void clear();
    // Live items of the tree, the root included; 0 without a root.
    int itemCount() const;
    bool showInformation() const { return m_showInformation; }
    PhraseBankTreeItem *rootItem() const { return m_root.data(); }
    PhraseBankTreeItem *itemAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

signals:
    void showInformationChanged(bool show);

public slots:
    void setShowInformation(bool show);
    void toggleShowInformation();

private:
    void buildItems(const Document::IdeaNode *idea, PhraseBankTreeItem *parent);
    bool isShown(const PhraseBankTreeItem *item) const;
    PhraseBankTreeItem *shownChild(const PhraseBankTreeItem *parent, int row) const;
    int shownRow(const PhraseBankTreeItem *item) const;
    int shownCount(const PhraseBankTreeItem *item) const;

    QPointer<PhraseBankTreeItem> m_root;
    bool m_showInformation = false;
};

} // namespace PhraseBankMan
} // namespace Orvan
