#pragma once

class QFont;
class QMenu;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace EditMan {

class EditView;

// What the edit manager offers the views that implement EditView: its commands in their
// context, pie and format menus.
class EditViewManagerIF
{
public:
    virtual ~EditViewManagerIF() = default;

    virtual void addToPieMenu(EditView *view, UIUtil::PieMenuIF *menu, bool readOnly) = 0;
    virtual void addToContextMenu(EditView *view, QMenu *menu, bool readOnly) = 0;
    // The enabled text-format commands, checked as the given font is (bold, italic,
    // underlined), with icons of iconSize.
    virtual void addFormatMenu(EditView *view, QMenu *menu, int iconSize, const QFont *font) = 0;
};

} // namespace EditMan
} // namespace Orvan
