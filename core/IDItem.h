#pragma once

#include <QUuid>

namespace Orvan {
namespace Util {

// Gives an object a permanent identity. Subclasses override setId to keep their indexes current.
class IDItem
{
public:
    explicit IDItem(const QUuid &id = QUuid());
    IDItem(const IDItem &other) = default;
    IDItem &operator=(const IDItem &other) = default;
    virtual ~IDItem();

    QUuid id() const { return m_id; }
    virtual void setId(const QUuid &id);
    void newId();

private:
    QUuid m_id;
};

} // namespace Util
} // namespace Orvan
