#include "references/online/panel/ZoteroTreeView.h"

namespace Orvan {
namespace ZoteroMan {

ZoteroTreeView::ZoteroTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setObjectName(QStringLiteral("zoteroTreeView"));
}

ZoteroTreeView::~ZoteroTreeView() = default;

void ZoteroTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base would only scroll and update accessibility; the panel reacts instead.
    Q_UNUSED(previous)
    emit itemActivated(current);
}

} // namespace ZoteroMan
} // namespace Orvan
