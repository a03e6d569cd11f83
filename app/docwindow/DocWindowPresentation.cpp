// The document window's side of a presentation: it passes the presenter's requests to its
// views and gives the window back its state and layout when the presentation ends.

#include "app/docwindow/DocWindow.h"
#include "app/startup/AppShellLogging.h"
#include "document/styles/PresentationStyle.h"
#include "framework/managers/Container.h"
#include "framework/views/DocViewFrame.h"
#include "media/presentation/PresentationManager.h"

#include <QCoreApplication>

#include <functional>

namespace Orvan {
namespace DocWindowMan {

bool DocWindow::passInTurn(const std::function<bool(PresentationMan::PresentationView *)> &request,
                           bool textAnswers)
{
    DocViewFrame *map = mindmapViewFrame();
    if (!map || !request(map))
        return false;
    // A window without a text view (or only the pane that stands in for one) presents its
    // map alone: the map's answer stands.
    DocViewFrame *text = textViewFrame();
    if (!text || m_textViewStandsIn)
        return true;
    const bool textAnswer = request(text);
    return textAnswers ? textAnswer : true;
}

bool DocWindow::presentationAvailable()
{
    return true;
}

bool DocWindow::hasPresentableContent()
{
    DocViewFrame *map = mindmapViewFrame();
    if (map && map->hasPresentableContent())
        return true;
    DocViewFrame *text = textViewFrame();
    return text && text->hasPresentableContent();
}

bool DocWindow::preparePresentation(Document::PresentationStyle *style)
{
    if (!style)
        return false;
    m_presentationFullScreen = style->presentationUseFullScreen();
    m_presentationLayout = style->presentationSplitterLayout();
    return passInTurn([style](PresentationView *view) { return view->preparePresentation(style); }, true);
}

bool DocWindow::beginPresentation()
{
    if (m_presenting)
        return true;
    commitEdits();
    // A window that shows the ribbon comes back as a normal window.
    m_maximisedBeforePresentation = !isRibbonWindow() && isMaximized();
    m_layoutBeforePresentation = m_splitterLayout;
    viewShares(&m_textShareBeforePresentation, &m_mapShareBeforePresentation);
    if (m_presentationFullScreen) {
        setFullScreen(true);
        // The views fit the first idea into the size the window has on the screen.
        QCoreApplication::processEvents();
    }
    setSplitterLayout(m_presentationLayout);
    const bool answer = passInTurn(&PresentationView::beginPresentation, true);
    // Presenting even when the map view refused: the presenter stops it the usual way.
    m_presenting = true;
    return answer;
}

bool DocWindow::endPresentation()
{
    if (!m_presenting)
        return true;
    const bool answer = passInTurn(&PresentationView::endPresentation, false);
    setFullScreen(false);
    QCoreApplication::processEvents();
    if (m_maximisedBeforePresentation)
        showMaximized();
    else
        showNormal();
    setSplitterLayout(m_layoutBeforePresentation);
    setViewShares(m_textShareBeforePresentation, m_mapShareBeforePresentation);
    m_presenting = false;
    return answer;
}

bool DocWindow::firstIdea()
{
    return passInTurn(&PresentationView::firstIdea, false);
}

bool DocWindow::nextIdea()
{
    return passInTurn(&PresentationView::nextIdea, false);
}

bool DocWindow::previousIdea()
{
    return passInTurn(&PresentationView::previousIdea, false);
}

bool DocWindow::presentationZoomIn()
{
    DocViewFrame *map = mindmapViewFrame();
    return map && map->presentationZoomIn();
}

bool DocWindow::presentationZoomOut()
{
    DocViewFrame *map = mindmapViewFrame();
    return map && map->presentationZoomOut();
}

void DocWindow::stopPresenter()
{
    qCDebug(lcAppShell) << "DocWindow::stopPresenter()";
    OrvanBase::Container *owner = container();
    PresentationMan::PresentationManager *presenter = owner ? owner->presentationManager() : nullptr;
    if (!presenter) {
        qCDebug(lcAppShell) << "DocWindow::stopPresenter(); presentation manager is NOT VALID";
        return;
    }
    qCDebug(lcAppShell) << "DocWindow::stopPresenter(); presentation manager is VALID";
    presenter->stopPresenter();
}

} // namespace DocWindowMan
} // namespace Orvan
