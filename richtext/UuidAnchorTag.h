#pragma once

#include <QUuid>

#include "richtext/AnchorTag.h"

namespace Orvan {
namespace UIUtil {

// An anchor that links to an idea: its href is "#" (or "://#") and the idea's UUID.
class UuidAnchorTag : public AnchorTag
{
public:
    UuidAnchorTag();
    UuidAnchorTag(const XMLTag &tag);

    void setUuid(const QUuid &uuid);
    // The linked idea, or the null UUID when the href names none.
    QUuid uuid() const;
    bool hasUuid() const { return !uuid().isNull(); }
};

} // namespace UIUtil
} // namespace Orvan
