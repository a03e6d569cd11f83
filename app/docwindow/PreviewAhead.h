#pragma once

#include <QObject>
#include <QTimer>

namespace Orvan {
namespace DocWindowMan {

class DocWindow;

// A saved file carries a small preview of its map, and encoding it costs a small document's
// save about as much as writing the rest. Once the document has rested a moment after a
// change, or after the window first shows it, the picture the save would take is drawn and
// handed to the native writer to encode on a worker thread, so that the save which follows
// finds it done. A save whose map looks otherwise by then encodes its own picture. Once it is
// encoded, the heap gives back the pages the drawing and the encoding freed: what the map
// holds at rest is what stays resident.
class PreviewAhead : public QObject
{
public:
    explicit PreviewAhead(DocWindow *window);

    // The document changed, or came into view: the preview is prepared once it rests.
    void restart();

private:
    void prepare();

    DocWindow *m_window;
    QTimer m_rest;
};

} // namespace DocWindowMan
} // namespace Orvan
