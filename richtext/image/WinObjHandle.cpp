/*
 * Selecting a metafile object copies its stored pen, brush or font into the painter, so the object
 * may be deleted while its setting stays active.
 */
#include "richtext/image/WinObjHandle.h"

#include <QPainter>

namespace Orvan {
namespace UIUtil {

WinObjHandle::~WinObjHandle() = default;

void WinObjPenHandle::apply(QPainter &painter)
{
    painter.setPen(pen);
}

void WinObjBrushHandle::apply(QPainter &painter)
{
    painter.setBrush(brush);
}

void WinObjPatternBrushHandle::apply(QPainter &painter)
{
    painter.setBrush(brush);
}

void WinObjFontHandle::apply(QPainter &painter)
{
    painter.setFont(font);
}

} // namespace UIUtil
} // namespace Orvan
