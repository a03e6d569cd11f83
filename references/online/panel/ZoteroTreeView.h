#pragma once

#include <QModelIndex>
#include <QTreeView>

namespace Orvan {
namespace ZoteroMan {

// The tree of the online library panel; the item made current is announced, so that an
// artwork item can fetch its picture.
class ZoteroTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ZoteroTreeView(QWidget *parent = nullptr);
    ~ZoteroTreeView() override;

signals:
    void itemActivated(const QModelIndex &index);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

} // namespace ZoteroMan
} // namespace Orvan
