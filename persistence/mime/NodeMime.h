#pragma once

#include "document/model/IdPairList.h"

#include <QString>
#include <QVector>

class QMimeData;

namespace Orvan {
namespace Document {
class Node;
}

// Ideas, links and their resources on the clipboard and in drags: a small native-format
// document under the program's own MIME type, root element "Nodes".
namespace NodeMime {

QString mimeType();

// Writes each distinct node's subtree once, in the given order. False, with the data left
// as it was, for a null data pointer, no nodes or a failed write.
bool encode(QMimeData *data, const QVector<Document::Node *> &nodes);
bool canDecode(const QMimeData *data);
// Reads the nodes into the target as its children, with identities of their own; ids, when
// given, receives the (stored identity, new identity) pairs. False when the data is not of the
// format, is too large or too deeply nested, repeats an identity, or is found not well formed
// as it is read a run at a time (other text the parser cannot read, as one that holds no
// element, reads into no nodes and is true); what was read then stays in the target, which
// the caller discards.
bool decode(const QMimeData *data, Document::Node *target, Document::IdPairList *ids = nullptr);

} // namespace NodeMime
} // namespace Orvan
