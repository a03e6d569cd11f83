/*
 * Hands the connection number to the base node as decimal text; number() itself is left to the
 * subclass.
 */
#include "references/online/connection/ZoteroConnection.h"

namespace Orvan {
namespace ZoteroMan {

ZoteroConnection::ZoteroConnection(ZoteroTreeItem *parentItem, int number)
    : ZoteroTreeItem(ConnectionItem, QString::number(number), parentItem)
{
}

ZoteroConnection::~ZoteroConnection() = default;

} // namespace ZoteroMan
} // namespace Orvan
