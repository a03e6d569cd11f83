#pragma once

#include <QMetaType>

namespace Orvan {
namespace UIUtil {

// The sides of a table cell's frame, as bits; bold sides are drawn with thick lines. Their
// key texts are written by frameStyleToString (richtext/FormatTexts.h).
enum FrameStyle : int {
    FrameNone = 0x1,
    FrameLeft = 0x2,
    FrameLeftBold = 0x4,
    FrameRight = 0x8,
    FrameRightBold = 0x10,
    FrameTop = 0x20,
    FrameTopBold = 0x40,
    FrameBottom = 0x80,
    FrameBottomBold = 0x100,
};

} // namespace UIUtil
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::UIUtil::FrameStyle)
