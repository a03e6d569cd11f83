#include "app/docwindow/PreviewAhead.h"

#include "app/docwindow/DocWindow.h"
#include "persistence/native/XMLStreamDocExporter.h"

namespace Orvan {
namespace DocWindowMan {

namespace {

// Long enough for a person's pause between steps, and for the ideas to stand still after
// they were moved or faded in.
constexpr int RestMilliseconds = 1000;

} // namespace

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
    const QImage picture = m_window->imageOfCurrentView(Persistence::XMLStreamDocExporter::previewSize());
    if (!picture.isNull())
        Persistence::XMLStreamDocExporter::preparePreview(picture);
}

} // namespace DocWindowMan
} // namespace Orvan
