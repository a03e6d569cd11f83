/*
 * Builds the map and text panes inside the window's splitter and controls how they share it.
 * Commands that change the shares go through setViewShares, which moves the focus, sets the pane
 * sizes and tells listeners; viewShares reads the shares back from the splitter, so no separate
 * copy can go stale. The orientation and order of the panes come from m_splitterLayout through
 * arrangeViews, which also keeps m_views in the splitter's order. The rest remembers the
 * arrangement by file, follows the screen's scale and picks the view that supplies an image or
 * picture.
 */
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocViewMemory.h"

#include "app/docwindow/DocWindowManager.h"
#include "app/docwindow/DocWindowSplitter.h"
#include "app/docwindow/PlaceholderViewFrame.h"
#include "framework/docs/Doc.h"
#include "framework/managers/Container.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "framework/views/DocViewFrame.h"
#include "widgets/controls/ScreenLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>

namespace Orvan {
namespace DocWindowMan {

namespace {

// A slower rearrangement makes later drags of the handle show only the rubber band.
constexpr qint64 kOpaqueResizeLimitMs = 500;

// These names both select the creator and, for the text view, identify the pane later:
// textViewIndex compares them with the view's object name.
const char *const kMapViewName = "mmview";
const char *const kTextViewName = "tview";

} // namespace

void DocWindow::createViews()
{
    auto *splitter = new DocWindowSplitter(this);
    m_splitter = splitter;
    connect(splitter, &QSplitter::splitterMoved, this, &DocWindow::handleSplitterMoved);
    splitter->setAccessibleName(tr("Document view splitter"));
    splitter->setAccessibleDescription(tr("arranges the different document views horizontally or vertically"));

    // The map is added first and the text second, so m_views starts in the order of the MapText
    // layout.
    createView(QString::fromLatin1(kMapViewName), tr("Mindmap view splitter pane"), tr("Shows the mindmap"));
    createView(QString::fromLatin1(kTextViewName), tr("Text edit splitter pane"), tr("Shows the text edit view"));

    setFocusProxy(splitter);
    setCentralWidget(splitter);
}

// Returns null when the creator makes no view; nothing is then added to m_views or the splitter,
// and the lookups by index have to cope with the gap.
DocViewFrame *DocWindow::createView(const QString &name, const QString &accessibleName, const QString &description)
{
    DocViewFrameCreator *creator = nullptr;
    if (OrvanBase::Container *owner = container()) {
        if (DocWindowManager *manager = owner->docWindowManager())
            creator = manager->docViewFrameCreator(name);
    }
    // A view whose manager has not registered a creator gets a placeholder pane.
    PlaceholderViewFrameCreator placeholder;
    if (!creator) {
        creator = &placeholder;
        if (name == QLatin1String(kTextViewName))
            m_textViewStandsIn = true;
    }
    // The byte array is a named variable because the creator gets a bare pointer into it, which
    // must stay valid during the call.
    const QByteArray latinName = name.toLatin1();
    DocViewFrame *view
        = creator->createDocViewFrame(m_splitter.data(), latinName.constData(), {}, container(), document());
    if (!view)
        return nullptr;
    view->setAccessibleName(accessibleName);
    view->setAccessibleDescription(description);
    connect(view, &DocViewFrame::activated, this, &DocWindow::onDocViewFrameActivated);
    connect(view, &DocViewFrame::deactivated, this, &DocWindow::onDocViewFrameDeactivated);
    connect(view, &DocViewFrame::logMessage, this, &DocWindow::logMessage);
    m_views.append(view);
    m_splitter->addWidget(view);
    // Each pane gets the same stretch factor, so neither is favoured when the window is resized.
    m_splitter->setStretchFactor(m_splitter->indexOf(view), 1);
    return view;
}

DocViewFrame *DocWindow::activeViewFrame() const
{
    return m_activeView.data();
}

DocWindowSplitter *DocWindow::splitter() const
{
    return m_splitter.data();
}

// Without a text view the result is the size of m_views, an index past the end, which
// textViewFrame turns into null.
int DocWindow::textViewIndex() const
{
    int index = m_views.size();
    for (int i = 0; i < m_views.size(); ++i) {
        if (m_views.at(i) && m_views.at(i)->objectName() == QLatin1String(kTextViewName))
            index = i;
    }
    return index;
}

// The map is taken to be the pane that is not the text. With text and map in that order this gives
// 1; with the map alone textViewIndex is 1 and this gives 0; with the text alone it gives 1, which
// is past the end, so mindmapViewFrame returns null.
int DocWindow::mindmapViewIndex() const
{
    return textViewIndex() == 0 ? 1 : 0;
}

DocViewFrame *DocWindow::mindmapViewFrame() const
{
    const int index = mindmapViewIndex();
    return index < m_views.size() ? m_views.at(index).data() : nullptr;
}

DocViewFrame *DocWindow::textViewFrame() const
{
    const int index = textViewIndex();
    return index < m_views.size() ? m_views.at(index).data() : nullptr;
}

// Shares are fractions of the splitter's total size and normally add up to 1. Focus and active
// view are handled first, so they change even when a missing pane ends the call before any sizes
// are set.
void DocWindow::setViewShares(double textShare, double mapShare)
{
    QElapsedTimer timer;
    timer.start();
    DocViewFrame *mapView = mindmapViewFrame();
    DocViewFrame *textView = textViewFrame();
    // Only a share of exactly 1 moves the focus. An even split leaves the active view as it was.
    if (textShare == 1 && textView) {
        textView->setFocus(Qt::OtherFocusReason);
        m_activeView = textView;
    }
    if (mapShare == 1 && mapView) {
        mapView->setFocus(Qt::OtherFocusReason);
        m_activeView = mapView;
    }
    announceFocusedView();
    if (!m_splitter || !mapView || !textView)
        return;
    QList<int> sizes = m_splitter->sizes();
    int sum = 0;
    for (int size : qAsConst(sizes))
        sum += size;
    const int mapIndex = m_splitter->indexOf(mapView);
    const int textIndex = m_splitter->indexOf(textView);
    // The products are cut to whole pixels: a total of 1001 at 0.5 each gives 500 and 500, and the
    // splitter hands out the remaining pixel itself.
    sizes[mapIndex] = int(sum * mapShare);
    sizes[textIndex] = int(sum * textShare);
    m_splitter->setSizes(sizes);
    // Views that were just built are not refreshed again. Otherwise each view is told whether its
    // pane has any size.
    if (!m_viewsJustBuilt) {
        mapView->refresh(sizes.at(mapIndex) > 0);
        textView->refresh(sizes.at(textIndex) > 0);
    }
    // The time covers the focus change, the resizing and the refresh. Each call decides anew: 700
    // ms switches live dragging off, and a later call of 40 ms switches it on again.
    m_splitter->setOpaqueResize(timer.elapsed() <= kOpaqueResizeLimitMs);
    // QSplitter sends no signal of its own for setSizes, so listeners are told here, as
    // handleSplitterMoved does for a drag.
    emit splitterMoved();
}

void DocWindow::announceFocusedView()
{
    // A window the window manager has not activated yet (or never will, with none running)
    // gets no focus change, so its managers would wait for a click before showing the view's
    // zoom, commands and tool bars. While no window of the program is active, the view given
    // the focus is announced to them as if the focus had arrived; the real focus, once the
    // window is activated, then changes nothing.
    if (!isVisible() || isActiveWindow() || QApplication::activeWindow())
        return;
    QWidget *focus = focusWidget();
    // focusWidget() also answers for an inactive window. It counts only if it is the active view
    // or lies inside it, so that no other widget is announced as the view.
    if (!focus || !m_activeView || (focus != m_activeView && !m_activeView->isAncestorOf(focus)))
        return;
    UIUtil::WidgetActivationSwitcherQueue::instance()->handleFocusChanged(nullptr, focus);
}

bool DocWindow::applyRememberedViews()
{
    const DocLib::Doc *doc = document();
    DocViewMemory::Views views;
    // The recall stands last, so it is tried only with a document and both views present. On false
    // the window keeps its current arrangement.
    if (!doc || !mindmapViewFrame() || !textViewFrame() || !DocViewMemory::recall(doc->fileName(), &views))
        return false;
    // The views were just made from the document: they are arranged, not reloaded.
    if (views.layout != m_splitterLayout) {
        m_splitterLayout = views.layout;
        arrangeViews();
    }
    // setSplitterLayout is not used here, because it would end with an even split instead of the
    // remembered shares.
    setViewShares(views.textShare, views.mapShare);
    resetViews();
    return true;
}

void DocWindow::rememberViews()
{
    const DocLib::Doc *doc = document();
    // A presentation's layout is the presentation's, not the window's.
    if (!doc || doc->fileName().isEmpty() || m_presenting || !mindmapViewFrame() || !textViewFrame())
        return;
    DocViewMemory::Views views;
    views.layout = m_splitterLayout;
    // The range test that follows is negated as a whole because comparisons with NaN are false;
    // testing for values below 0 or above 1 would let NaN through.
    viewShares(&views.textShare, &views.mapShare);
    // Shares are not numbers while the splitter has no size yet: nothing to remember.
    if (!(views.textShare >= 0 && views.textShare <= 1 && views.mapShare >= 0 && views.mapShare <= 1))
        return;
    DocViewMemory::remember(doc->fileName(), views);
}

// With a map pane of 600 and a text pane of 200 the sum is 800, so the map share is 0.75 and the
// text share 0.25.
void DocWindow::viewShares(double *textShare, double *mapShare) const
{
    double text = 0;
    double map = 0;
    double sum = 0;
    if (m_splitter) {
        const QList<int> sizes = m_splitter->sizes();
        for (int size : sizes)
            sum += size;
        // For a widget outside the splitter indexOf gives -1, and value() then answers 0 instead
        // of reading out of range.
        if (DocViewFrame *view = textViewFrame())
            text = sizes.value(m_splitter->indexOf(view));
        if (DocViewFrame *view = mindmapViewFrame())
            map = sizes.value(m_splitter->indexOf(view));
    }
    // While every size is 0 the shares are not numbers, so no equality test holds.
    *textShare = text / sum;
    *mapShare = map / sum;
}

// The views are reset after the sizes are set, so they reset at their new size. The other
// arrangement commands keep the same order.
void DocWindow::maximiseMindmapView()
{
    setViewShares(0, 1);
    resetViews();
}

void DocWindow::maximiseTextView()
{
    setViewShares(1, 0);
    resetViews();
}

void DocWindow::splitEvenly()
{
    setViewShares(0.5, 0.5);
    resetViews();
}

void DocWindow::setSplitterLayout(int layout)
{
    // The views are reloaded only when the layout changes, but the even split below is applied in
    // either case. A caller that wants other shares must set them afterwards, as endPresentation
    // does.
    if (layout != m_splitterLayout) {
        m_splitterLayout = layout;
        reload();
    }
    setViewShares(0.5, 0.5);
    resetViews();
}

void DocWindow::resetViews()
{
    for (DocViewFrame *view : viewFrames())
        view->reset();
}

bool DocWindow::isOneViewFullSize() const
{
    double text = 0;
    double map = 0;
    viewShares(&text, &map);
    // The exact comparison works because a pane holding the entire sum is divided by itself: 800 /
    // 800 is exactly 1. Only the map is tested; isTextViewFullSize answers for the text.
    return map == 1;
}

bool DocWindow::isTextViewFullSize() const
{
    double text = 0;
    double map = 0;
    viewShares(&text, &map);
    return text == 1;
}

bool DocWindow::isTextViewVisible() const
{
    double text = 0;
    double map = 0;
    viewShares(&text, &map);
    // While the splitter has no size the share is NaN, which differs from 0, so the answer is then
    // true.
    return text != 0;
}

bool DocWindow::isSplitLayoutShown(int layout) const
{
    double text = 0;
    double map = 0;
    viewShares(&text, &map);
    return text != 1 && map != 1 && m_splitterLayout == layout;
}

void DocWindow::refresh()
{
    for (DocViewFrame *view : viewFrames())
        view->refresh(false);
}

void DocWindow::reload()
{
    for (DocViewFrame *view : viewFrames())
        view->reload();
    // The order and orientation are applied after the reload, so a changed m_splitterLayout takes
    // effect here.
    arrangeViews();
}

void DocWindow::arrangeViews()
{
    DocViewFrame *textView = textViewFrame();
    if (!m_splitter || !textView)
        return;
    bool textFirst = false;
    switch (m_splitterLayout) {
    case MapText:
        m_splitter->setOrientation(Qt::Horizontal);
        break;
    case TextMap:
        m_splitter->setOrientation(Qt::Horizontal);
        textFirst = true;
        break;
    case MapOverText:
        m_splitter->setOrientation(Qt::Vertical);
        break;
    case TextOverMap:
        m_splitter->setOrientation(Qt::Vertical);
        textFirst = true;
        break;
    // An unknown layout value leaves orientation and order untouched.
    default:
        return;
    }
    // insertWidget moves a widget that is already in the splitter, so moving the text alone
    // settles the order. With two panes count() - 1 is 1, which puts the text last.
    m_splitter->insertWidget(textFirst ? 0 : m_splitter->count() - 1, textView);
    // The list follows the splitter's order.
    std::stable_sort(m_views.begin(), m_views.end(), [this](const QPointer<DocViewFrame> &a,
                                                            const QPointer<DocViewFrame> &b) {
        // textViewIndex and mindmapViewIndex read positions in this list: after a change to
        // TextMap the text is at 0 and the map at 1.
        return m_splitter->indexOf(a.data()) < m_splitter->indexOf(b.data());
    });
}

void DocWindow::docWindowSplitScreenStyleChanged(int layout)
{
    if (layout == m_splitterLayout)
        return;
    reload();
    refresh();
}

// Position and handle index are dropped; listeners that need the new shares read them from the
// window.
void DocWindow::handleSplitterMoved(int, int)
{
    emit splitterMoved();
}

// Which view a swipe brings to full size, by layout: a swipe towards a view's side
// gives the whole window to the other view.
void DocWindow::handleSwipeLeft()
{
    if (m_splitterLayout == MapText)
        maximiseMindmapView();
    else if (m_splitterLayout == TextMap)
        maximiseTextView();
}

void DocWindow::handleSwipeRight()
{
    if (m_splitterLayout == MapText)
        maximiseTextView();
    else if (m_splitterLayout == TextMap)
        maximiseMindmapView();
}

void DocWindow::handleSwipeUp()
{
    if (m_splitterLayout == MapOverText)
        maximiseMindmapView();
    else if (m_splitterLayout == TextOverMap)
        maximiseTextView();
}

void DocWindow::handleSwipeDown()
{
    if (m_splitterLayout == MapOverText)
        maximiseTextView();
    else if (m_splitterLayout == TextOverMap)
        maximiseMindmapView();
}

double DocWindow::screenScale() const
{
    return UIUtil::screenScaleFactor(const_cast<DocWindow *>(this));
}

void DocWindow::applyScreenScale()
{
    const double factor = screenScale();
    for (DocViewFrame *view : viewFrames())
        view->setLogicalDpiScale(factor);
}

// Before the native window exists there is no handle and nothing to connect, but the scale is
// still applied. The unique connection keeps a return to an earlier screen from connecting its
// signal twice.
void DocWindow::handleScreenChanged()
{
    if (QWindow *handle = windowHandle()) {
        if (QScreen *screen = handle->screen())
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, &DocWindow::handleLogicalDPIChanged,
                    Qt::UniqueConnection);
    }
    applyScreenScale();
}

void DocWindow::handleLogicalDPIChanged()
{
    applyScreenScale();
}

// Takes the test as a pointer to a member function. The active view is asked first, then the
// others in list order: if the text is active but has no image while the map has one, the map is
// returned. Null means that no view offers it.
DocViewFrame *DocWindow::viewOffering(bool (DocViewFrame::*offers)() const) const
{
    DocViewFrame *active = m_activeView.data();
    if (active && (active->*offers)())
        return active;
    for (DocViewFrame *view : viewFrames()) {
        if (view != active && (view->*offers)())
            return view;
    }
    return nullptr;
}

QImage DocWindow::imageOfCurrentView(const QSize &fit) const
{
    DocViewFrame *view = viewOffering(&DocViewFrame::hasImage);
    if (!view)
        return QImage();
    // A default-constructed QSize is invalid and so asks for the view's image without fitting.
    return fit.isValid() ? view->imageFitting(fit) : view->image();
}

QString DocWindow::imageMapOfCurrentView() const
{
    // The same test as in imageOfCurrentView, so image and image map come from the same view as
    // long as the active view and what the views offer do not change between the calls.
    DocViewFrame *view = viewOffering(&DocViewFrame::hasImage);
    return view ? view->imageMap() : QString();
}

QPicture DocWindow::pictureOfCurrentView(int option) const
{
    // Pictures have their own test, so this may choose a different view than the image functions
    // do.
    DocViewFrame *view = viewOffering(&DocViewFrame::hasPicture);
    return view ? view->picture(option != 0) : QPicture();
}

} // namespace DocWindowMan
} // namespace Orvan
