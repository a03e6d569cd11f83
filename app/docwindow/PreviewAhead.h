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
// holds at rest is what stays resident. A very large map is not drawn ahead: the drawing costs
// every idea and link and would stop the window for seconds while a person works in it, so its
// save draws its own preview.
class PreviewAhead : public QObject
{
    Q_OBJECT
public:
    explicit PreviewAhead(DocWindow *window);

    // The most nodes of a map whose preview is drawn ahead.
    static int largestMapDrawnAhead();
    static void setLargestMapDrawnAhead(int nodes);

    // Whether it waits for the map to rest, and how many pictures it has drawn.
    bool waitsForRest() const { return m_rest.isActive(); }
    int picturesDrawn() const { return m_drawn; }

    // The document changed, or came into view: the preview is prepared once it rests.
    void restart();

private:
    void prepare();

    DocWindow *m_window;
    QTimer m_rest;
    int m_drawn = 0;
};

} // namespace DocWindowMan
} // namespace Orvan
