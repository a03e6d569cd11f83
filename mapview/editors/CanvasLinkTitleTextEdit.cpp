#include "mapview/editors/CanvasLinkTitleTextEdit.h"

#include "mapview/canvas/CanvasLinkTitle.h"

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

void CanvasLinkTitleTextEdit::followWidth(int width)
{
    if (CanvasLinkTitle *title = m_linkTitle.data())
        title->setWrapWidth(width);
}

void CanvasLinkTitleTextEdit::growToDocument()
{
    const QSizeF doc = document()->size();
    const QSize port = viewport()->size();
    const bool wider = doc.width() > port.width();
    const bool taller = doc.height() > port.height();
    if (!wider && !taller)
        return;
    const QSizeF grown = wider ? QSizeF(doc.width(), doc.width() / AspectRatio)
                               : QSizeF(doc.height() * AspectRatio, doc.height());
    const QSize frame = size() - port;
    const QSize target = (grown.toSize() + frame).expandedTo(size());
    setMinimumSize(target);
    setMaximumSize(target);
    resize(target);
    followWidth(target.width());
}

void CanvasLinkTitleTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const QSize before = event->oldSize();
    const QSize now = event->size();
    if (!m_linkTitle || !before.isValid() || (now.width() <= before.width() && now.height() <= before.height()))
        return;
    QSize computed = before;
    if (now.width() > before.width())
        computed = QSize(now.width(), int(now.width() / AspectRatio));
    else
        computed = QSize(int(now.height() * AspectRatio), now.height());
    computed = computed.expandedTo(minimumSize()).boundedTo(maximumSize());
    followWidth(computed.width());
    // The editor around it keeps the grown widget centred on the title.
    if (computed != now)
        resize(computed);
}

} // namespace MMView
} // namespace Orvan
