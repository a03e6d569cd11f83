/*
 * Gives the text editor a raised frame and reports its focus changes as signals, sent after the
 * base class has handled the event, so receivers find that work done.
 */
#include "textview/frame/TextViewer.h"

#include <QFocusEvent>

namespace Orvan {
namespace TView {

TextViewer::TextViewer(QWidget *parent, UIUtil::ResourceContainer *resources)
    : TextEditRC(nullptr, parent, resources)
{
    setLineWidth(4);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
}

void TextViewer::focusInEvent(QFocusEvent *event)
{
    TextEditRC::focusInEvent(event);
    emit gotFocus();
}

void TextViewer::focusOutEvent(QFocusEvent *event)
{
    TextEditRC::focusOutEvent(event);
    emit lostFocus();
}

} // namespace TView
} // namespace Orvan
