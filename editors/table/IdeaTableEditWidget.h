#pragma once

#include "tables/ui/TableEditRCSpell.h"

#include <QImage>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QVariant>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
}
namespace OrvanBase {
class Container;
}
namespace BibRefLib {
class BibRefStruct;
}
namespace DocUI {

// The payload of the picture question's answers: (the picture's address, the decoded picture).
using TableImagePayload = QPair<QUrl, QImage>;

// The table editor bound to one table idea: it edits the idea's own table, whose every
// change the idea records as one step of the document's undo history, and that history is
// what undo and redo here walk. Embedded under the idea's heading in the text view it is
// compact; in the idea's floating window it shows its cell-name bar. Pasted or dropped
// ideas and reference data become document structure beside the table, not cell content;
// a pasted web address may also become an image or reference idea, asked without blocking.
class IdeaTableEditWidget : public Orvan::TableEditUI::TableEditRCSpell
{
    Q_OBJECT
public:
    // The container is the window's, whose help viewer shows the pages F1 asks for.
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
    Orvan::UIUtil::ImgTag editImgTag(const Orvan::UIUtil::ImgTag &tag) override;
    Orvan::UIUtil::AnchorTag editAnchorTag(const Orvan::UIUtil::AnchorTag &tag) override;

    // The cell is not used: what is not the ideas' own goes to the current cell.
    using TableEditRCSpell::canInsertFromMimeData;
    bool canInsertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) const override;
    void insertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) override;

    // A reference idea under the bibliography, placed at this idea.
    virtual void insertBibRef(const Orvan::BibRefLib::BibRefStruct &reference);
    // Cells take no links to ideas.
    virtual void insertIdeaReference(Orvan::Document::IdeaNode *idea);
    // An image idea linked to this one, or the picture in the cell when images make no ideas.
    virtual void insertImageIdeaAt(const QImage &image, const Orvan::TableLib::TableCursor &cell,
                                   const QString &name);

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
    // The answers to the paste questions; they run later and find the idea again.
    void pasteImageIdea(const QVariant &payload);
    void pasteImage(const QVariant &payload);
    void pasteAsBibRef(const QVariant &content);
    void pasteHyperlinkBib(const QVariant &url);

private:
    // Whether outside text reaches the cell as a span in the text view's pasted-text style.
    bool stylesPastedText(const QMimeData *data) const;
    void pasteIdeas(const QMimeData *data);
    void askAboutAddress(const QUrl &url);
    void pasteStyledText(const QMimeData *data);
    void pasteIntoCell(const QMimeData *data);

    QPointer<Orvan::Document::DocumentObj> m_document;
    QPointer<Orvan::Document::IdeaNode> m_idea;
    bool m_embedded;
};

} // namespace DocUI
} // namespace Orvan
