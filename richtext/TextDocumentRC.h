#pragma once

#include "richtext/SharedTextDocument.h"

#include <QPointer>

namespace Orvan {
namespace UIUtil {

class ResourceContainer;

// A shared rich-text document whose images come from the open document's resource container,
// never from files or the network. A container that is also a QObject is held weakly, so
// images simply stop loading once the open document is gone.
class TextDocumentRC : public SharedTextDocument
{
public:
    TextDocumentRC(ResourceContainer *container, QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    ResourceContainer *container() const;

    QPointer<QObject> m_containerObject;
    ResourceContainer *m_plainContainer = nullptr;
};

} // namespace UIUtil
} // namespace Orvan
