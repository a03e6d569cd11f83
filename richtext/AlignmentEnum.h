#pragma once

#include <QMetaType>

namespace Orvan {
namespace UIUtil {
namespace AlignmentEnum {

// The program's own alignment bits, stored in documents. Values are bit sets, so a
// variable of this type holds combinations such as 130 (Left | VCenter).
enum Alignment : int {
    None = 0x1,
    Left = 0x2,
    Right = 0x4,
    HCenter = 0x8,
    Justify = 0x10,
    Top = 0x20,
    Bottom = 0x40,
    VCenter = 0x80,
    Absolute = 0x100,
    HorizontalMask = 0x1e,
    VerticalMask = 0xe0,
};

} // namespace AlignmentEnum
} // namespace UIUtil
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::UIUtil::AlignmentEnum::Alignment)
