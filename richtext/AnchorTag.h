#pragma once

#include <QUrl>

#include "richtext/XMLTag.h"

namespace Orvan {
namespace UIUtil {

// Typed access to an anchor's link target.
class AnchorTag : public XMLTag
{
public:
    AnchorTag();
    AnchorTag(const XMLTag &tag);
    explicit AnchorTag(const QString &tagText);

    virtual void setHref(const QUrl &url);
    // The href as a URL; "#x" and "://#x" give a URL whose fragment is x.
    QUrl href() const;
};

} // namespace UIUtil
} // namespace Orvan
