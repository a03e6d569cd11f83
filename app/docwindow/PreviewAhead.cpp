#include "app/docwindow/PreviewAhead.h"

#include "app/docwindow/DocWindow.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "persistence/native/XMLStreamDocExporter.h"

namespace Orvan {
namespace DocWindowMan {

namespace {

// Long enough for a person's pause between steps, and for the ideas to stand still after
// they were moved or faded in.
constexpr int RestMilliseconds = 1000;

// About 25,000 ideas with their links, whose drawing stops the window for a quarter second.
int g_largestMapDrawnAhead = 50000;

} // namespace

int PreviewAhead::largestMapDrawnAhead()
{
    return g_largestMapDrawnAhead;
}

void PreviewAhead::setLargestMapDrawnAhead(int nodes)
{
    g_largestMapDrawnAhead = nodes;
}

PreviewAhead::PreviewAhead(DocWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(RestMilliseconds);
    connect(&m_rest, &QTimer::timeout, this, &PreviewAhead::prepare);
}

void PreviewAhead::restart()
{
    m_rest.start();
}

void PreviewAhead::prepare()
{
    if (!m_window->isVisible())
        return;
    const auto *document = Document::DocumentObj::toDocumentObj(m_window->document());
    const Document::LayeredNode *map = document ? document->documentNode() : nullptr;
    if (map && map->childList().size() > g_largestMapDrawnAhead)
        return;
    const QImage picture = m_window->imageOfCurrentView(Persistence::XMLStreamDocExporter::previewSize());
    ++m_drawn;
    if (!picture.isNull())
        Persistence::XMLStreamDocExporter::preparePreview(picture);
}

} // namespace DocWindowMan
} // namespace Orvan
