/*
 * Grows a title box with its text, aiming at a fixed ratio of width to height. A change of the
 * document's size sets a new target, the resize passes through resizeEvent(), and both hand the
 * width to the link's title. At the size bound the box scrolls instead.
 */
#include "mapview/editors/CanvasLinkTitleTextEdit.h"

#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasTitleEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>

namespace Orvan {
namespace MMView {

CanvasLinkTitleTextEdit::CanvasLinkTitleTextEdit()
    : QTextEdit(nullptr)
{
    setWindowFlags(windowFlags() | Qt::BypassGraphicsProxyWidget);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(false);
    setAttribute(Qt::WA_KeyCompression, false);
    setFrameStyle(QFrame::Box);
    setLineWidth(2);
    setMinimumHeight(MinimumHeight);
    setMinimumWidth(MinimumWidth);
    setPlaceholderText(tr("[Link Title]"));
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CanvasLinkTitleTextEdit::growToDocument);
}

CanvasLinkTitleTextEdit::~CanvasLinkTitleTextEdit() = default;

void CanvasLinkTitleTextEdit::setLinkTitle(CanvasLinkTitle *title)
{
    m_linkTitle = title;
}

CanvasLinkTitle *CanvasLinkTitleTextEdit::linkTitle() const
{
    return m_linkTitle.data();
}

void CanvasLinkTitleTextEdit::followWidth(int width)
{
    if (CanvasLinkTitle *title = m_linkTitle.data())
        title->setWrapWidth(width);
}

void CanvasLinkTitleTextEdit::growToDocument()
{
    const QSize bound = CanvasTitleEdit::sizeBound(m_linkTitle.data());
    const QSize target = CanvasTitleEdit::grownToText(this, AspectRatio, bound);
    if (target.isValid()) {
        // With both limits at the target, the clamp in resizeEvent() gives exactly that size, so
        // its ratio correction cannot push the box further.
        setMinimumSize(target);
        setMaximumSize(target);
        resize(target);
        followWidth(target.width());
    }
    // Also needed without growth: once text is deleted at the bound, the scroll bar goes again.
    CanvasTitleEdit::scrollAtBound(this, bound);
}

void CanvasLinkTitleTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const QSize before = event->oldSize();
    const QSize now = event->size();
    if (!m_linkTitle || !before.isValid() || (now.width() <= before.width() && now.height() <= before.height()))
        return;
    // Growing from 100 by 50 to 100 by 80 gives 128 by 80, before the limits apply.
    const QSize computed =
        CanvasTitleEdit::keptInRatio(before, now, AspectRatio).expandedTo(minimumSize()).boundedTo(maximumSize());
    // The corrected width is passed on here because a correction that only narrows the box returns
    // early from the nested resize event.
    followWidth(computed.width());
    // The editor around it keeps the grown widget centred on the title.
    if (computed != now)
        resize(computed);
}

} // namespace MMView
} // namespace Orvan
