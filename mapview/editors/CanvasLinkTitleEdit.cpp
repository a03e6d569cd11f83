/*
 * Edits a link's title in place through a text widget embedded as a child of the link. Showing
 * raises the link itself, since a child cannot rise above an item that covers its parent; hiding
 * restores the link's z value and shows its title. Return or Enter ends the edit through
 * returnPressed.
 */
#include "mapview/editors/CanvasLinkTitleEdit.h"

#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasLinkTitleTextEdit.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>

#include <limits>

namespace Orvan {
namespace MMView {

CanvasLinkTitleEdit::CanvasLinkTitleEdit(CanvasLinkNode *item)
    : CanvasTitleEdit(item ? item->root() : nullptr, item)
    , m_textEdit(new CanvasLinkTitleTextEdit())
    , m_linkItem(item)
    , m_savedLinkZ(item ? item->zValue() : 0)
{
    embed(m_textEdit);
}

CanvasLinkTitleEdit::~CanvasLinkTitleEdit() = default;

QTextEdit *CanvasLinkTitleEdit::textWidget() const
{
    return m_textEdit;
}

void CanvasLinkTitleEdit::show()
{
    CanvasTitleEdit::show();
    if (CanvasLinkNode *link = m_linkItem.data()) {
        // Read at each opening, so that hide() restores the link's current value, not the one from
        // construction.
        m_savedLinkZ = link->zValue();
        link->setZValue(std::numeric_limits<double>::max());
    }
    setZValue(0);
}

void CanvasLinkTitleEdit::hide()
{
    CanvasTitleEdit::hide();
    if (CanvasLinkNode *link = m_linkItem.data()) {
        link->setZValue(m_savedLinkZ);
        if (CanvasLinkTitle *title = link->titleItem())
            title->show();
    }
}

void CanvasLinkTitleEdit::setFont(const QFont &font)
{
    QGraphicsProxyWidget::setFont(font);
}

void CanvasLinkTitleEdit::setBackgroundColor(const QColor &colour)
{
    m_textEdit->setTextBackgroundColor(colour);
}

void CanvasLinkTitleEdit::setTextColor(const QColor &colour)
{
    m_textEdit->setTextColor(colour);
}

QSizeF CanvasLinkTitleEdit::size() const
{
    return QGraphicsProxyWidget::size();
}

void CanvasLinkTitleEdit::setText(const QString &text)
{
    m_textEdit->setPlainText(text);
    // Alignment applies to the selected paragraphs, so all are selected first; moving to the end
    // then drops the selection, or the first key typed would replace the title.
    m_textEdit->selectAll();
    m_textEdit->setAlignment(Qt::AlignCenter);
    m_textEdit->moveCursor(QTextCursor::End);
}

QString CanvasLinkTitleEdit::text() const
{
    // Unlike an idea's title, line breaks and repeated spaces are kept, so pasted text can give
    // several lines.
    return m_textEdit->toPlainText();
}

QMenu *CanvasLinkTitleEdit::createContextMenu(const QPoint &pos)
{
    return m_textEdit->createStandardContextMenu(pos);
}

void CanvasLinkTitleEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        // The key goes on to the scene, which sees that the editor closed with it.
        event->ignore();
        emit returnPressed(false);
        return;
    }
    CanvasTitleEdit::keyPressEvent(event);
}

} // namespace MMView
} // namespace Orvan
