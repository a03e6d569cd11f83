#include "document/ideas/IdeaNode.h"

#include "tables/model/Table.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int TableContentMask = 0x5040;
} // namespace

QString IdeaNode::tableXML() const
{
    if (const TableLib::Table *table = m_table.data())
        return table->toXml();
    return m_tableXML;
}

void IdeaNode::setTableXML_p(const QString &xml)
{
    if (xml == m_tableXML)
        return;
    m_tableXML = xml;
    if (TableLib::Table *table = m_table.data())
        table->setXml(xml);
    if (isLive())
        emit tableChanged();
}

void IdeaNode::setTableSet_p(int set)
{
    if (set == m_tableSet)
        return;
    m_tableSet = set;
    if (isLive()) {
        emitContentsChanged();
        emit tableSetChanged(id(), m_tableSet);
        emit nodeChanged(TableContentMask);
    }
}

} // namespace Document
} // namespace Orvan
