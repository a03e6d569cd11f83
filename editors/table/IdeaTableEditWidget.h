#pragma once

#include "tables/ui/TableEditRCSpell.h"

#include <QPointer>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
}
namespace OrvanBase {
class Container;
}
namespace DocUI {

// The table editor bound to one table idea: it edits the idea's own table, whose every
// change the idea records as one step of the document's undo history, and that history is
// what undo and redo here walk. Embedded under the idea's heading in the text view it is
// compact; in the idea's floating window it shows its cell-name bar.
class IdeaTableEditWidget : public Orvan::TableEditUI::TableEditRCSpell
{
    Q_OBJECT
public:
    // The container is accepted for the creators' common form but not used.
    IdeaTableEditWidget(Orvan::OrvanBase::Container *container, Orvan::Document::DocumentObj *document,
                        Orvan::Document::IdeaNode *idea, Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                        QWidget *parent, Orvan::UIUtil::ResourceContainer *resources, bool embedded);
    ~IdeaTableEditWidget() override;

    Orvan::Document::IdeaNode *idea() const;

    QString anchorToolTip(const QString &href) const override;
    bool canChangeBackgroundColor() const override;
    // The text view's background, which the embedded table shows on.
    void changeBackgroundColor(const QColor &colour) override;
    bool canEditImages() const override;
    bool canEditHyperlinks() const override;

    // The table of an idea has no history of its own: the document's holds its steps.
    bool hasUndoHistory() const override;
    bool canUndo() const override;
    bool canRedo() const override;
    QString undoText() const override;
    QString redoText() const override;

public slots:
    void undo() override;
    void redo() override;
    void handleTextViewColorChanged(const QColor &colour);

private:
    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    bool m_embedded;
};

} // namespace DocUI
} // namespace Orvan
