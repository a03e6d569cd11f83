#pragma once

#include <QImage>
#include <QString>

namespace Orvan {
namespace Persistence {

// The text a native file carries for its preview (the picture as PNG, in the z64 form) costs
// a good part of a small document's save to encode. The texts of the last few pictures are
// kept, so that a picture encoded before, by an earlier save or ahead of one, is not encoded
// again. Pictures are told apart by their pixels: a kept text is never that of another map.
class PreviewTextCache
{
public:
    // The picture's text: the kept one when a kept picture has the same pixels (waited for
    // while it is being encoded ahead), else encoded now and kept. Empty for a null picture.
    static QString textOf(const QImage &picture);
    // Encodes the picture's text on a worker thread, for a save to come, then gives the heap's
    // freed pages back; nothing when it is kept already.
    static void prepare(const QImage &picture);
};

} // namespace Persistence
} // namespace Orvan
