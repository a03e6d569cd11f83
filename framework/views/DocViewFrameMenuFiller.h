#pragma once

class QMenu;

namespace Orvan {
namespace DocWindowMan {

class DocViewFrame;

// Implemented by the document-window manager: its entries in a view frame's context menu.
class DocViewFrameMenuFiller
{
public:
    virtual ~DocViewFrameMenuFiller() = default;

    // Answers whether an entry was added.
    virtual bool addFullScreenAction(DocViewFrame *view, QMenu *menu, bool readOnly) = 0;
    // The view's document window appends its own entries (presenter, full screen, view size).
    virtual void addWindowMenuEntries(DocViewFrame *view, QMenu *menu) = 0;
};

} // namespace DocWindowMan
} // namespace Orvan
