#pragma once

#include "framework/undo/UndoStack.h"

namespace Orvan {
namespace Document {

class DocumentObj;

// The document's undo stack. A step followed by an empty step (NodeNopOp) counts as
// one, and the document repairs its structure after every user undo or redo.
class DocumentUndoStack : public OpMan::UndoStack
{
    Q_OBJECT
public:
    // The document owns the stack and outlives it.
    explicit DocumentUndoStack(DocumentObj *document);
    ~DocumentUndoStack() override;

    void redo() override;
    void undo() override;
    QString undoText() const override;
    QString redoText() const override;
    void afterIndexChange() override;

    DocumentObj *document() const { return m_document; }

private:
    bool isNopAt(int index) const;

    DocumentObj *m_document;
};

} // namespace Document
} // namespace Orvan
