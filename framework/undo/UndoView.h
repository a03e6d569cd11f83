#pragma once

#include <QPointer>

class QMenu;
class QObject;
class QWidget;

namespace Orvan {
namespace OrvanUtil {
class OperationStack;
}
namespace UIUtil {
class PieMenuIF;
}

namespace OpMan {

// Mix-in of the views whose edits the window's Undo and Redo commands step through. The
// operation manager watches the stack of whichever such view has the focus.
class UndoView
{
public:
    explicit UndoView(QObject *container);
    virtual ~UndoView();

    // The stack the commands act on; null when the view has none.
    virtual OrvanUtil::OperationStack *operationStack() const = 0;
    // Passed on to the document's structure check.
    virtual void refreshDocument(int value) = 0;
    virtual void clearOperationStack() = 0;
    // True while the view must handle Undo itself (an in-place editor is open).
    virtual bool hasOwnUndo() const = 0;
    virtual void ownUndo() = 0;

    void addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly);
    void addToContextMenu(QMenu *menu, bool readOnly);
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);

private:
    QPointer<QObject> m_container;
};

} // namespace OpMan
} // namespace Orvan
