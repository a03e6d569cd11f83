#pragma once

#include "editors/ideaeditor/IdeaEditorWidget.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/undo/UndoView.h"
#include "framework/views/DictionaryView.h"
#include "framework/views/EditView.h"

#include <QPointer>

class QFocusEvent;

namespace Orvan {
namespace TextEditUI {
class TextEdit;
}

namespace TView {

// The one-line editor of an idea's title in the text view, beside the heading number. It
// shows the title in the font and colour of the idea's heading level and stores what was
// typed when the focus leaves it; an emptied title hides the title instead. Its format
// commands change the heading look of the idea's level, so every title of that level
// follows.
class IdeaTitleEditor : public IdeaEditorWidget,
                        public EditMan::EditView,
                        public OpMan::UndoView,
                        public SpellMan::DictionaryView,
                        public ViewMan::ManagedFocusView
{
    Q_OBJECT
public:
    IdeaTitleEditor(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                    Document::LayeredNode *documentNode, const QUuid &ideaId, int layer);
    ~IdeaTitleEditor() override;

    QTextEdit *textEdit() const override;
    bool usesTitleColors() const override;
    bool isShown() const override;
    void handleOnActivated() override;
    void handleOnDeactivated() override;

    // The look of the idea's heading level in the text view's style; a default font and an
    // invalid colour without idea, settings or style.
    QFont headingFont() const;
    QColor headingColor() const;
    void setHeadingFont(const QFont &font);

    // Edit commands.
    bool canCopy() const override;
    void copy() override;
    bool canPaste() const override;
    void paste() override;
    bool canCut() const override;
    void cut() override;
    bool canDelete() const override;
    void deleteSelection() override;
    bool canExpand() const override;
    void expand() override;
    bool canShrink() const override;
    void shrink() override;
    bool canSelectAll() const override;
    void selectAll() override;
    bool hasSelection() const override;
    bool canInsertMimeData(const QMimeData *data) const override;
    bool canFormatText() const override;
    QFont currentFont() const override;
    QString currentFontFamily() const override;
    int currentFontSize() const override;
    QColor currentTextColor() const override;
    int isBold() const override;
    int isItalic() const override;
    int isUnderlined() const override;
    void setFont(const QFont &font) override;
    void setFontFamily(const QString &family) override;
    using EditView::setBold;
    void setBold(bool bold) override;
    using EditView::setItalic;
    void setItalic(bool italic) override;
    using EditView::setUnderlined;
    void setUnderlined(bool underlined) override;
    void setFontSize(int size) override;
    void setTextColor(const QColor &colour) override;
    void increaseFontSize() override;
    void decreaseFontSize() override;
    bool canShowParagraphStructure() const override;
    void setShowParagraphStructure(bool on) override;
    bool showsParagraphStructure() const override;

    // Undo steps through the document's stack; while the typed title differs from the
    // idea's, Undo steps back through the typing instead.
    OrvanUtil::OperationStack *operationStack() const override;
    void refreshDocument(int value) override;
    void clearOperationStack() override;
    bool hasOwnUndo() const override;
    void ownUndo() override;

    bool canUseDictionary() const override;
    bool insertText(const QString &text) override;
    QString selectedText() const override;

public slots:
    void handleIncludeIdeaTitlesInTextChanged(bool on);
    void handleTextViewHeadingFontChanged(int level, const QFont &font);
    void handleTextViewHeadingColorChanged(int level, const QColor &colour);
    void handleIdeaTitlesUseColorChanged(bool on);
    void handleIdeaTitlesUseTextColorChanged(bool on);
    void handleIdeaTitlesUseFillColorChanged(bool on);
    void setSafe() override;
    void refresh() override;
    void hideTitle();
    void addSubSectionIdea();

    void handleNodeTitleChanged(const QUuid &id, const QString &title) override;
    void handleDrawableNodeTipChanged(const QUuid &id, const QString &tip) override;
    void handleDrawableNodeTextColorChanged(const QUuid &id, const QColor &colour) override;
    void handleDrawableNodeFillColorChanged(const QUuid &id, const QColor &colour) override;
    void handleIdeaNodeLevelChanged(const QUuid &id, int layer, int level) override;
    void handleIdeaNodeShowTitleInTextViewChanged(const QUuid &id, int layer, bool show) override;

signals:
    void selectionChanged();
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged(bool hasSelection);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    // The heading look with one property changed, stored as the level's new font. What
    // was typed is stored first: the style change reloads the title.
    template <typename Change>
    void changeHeadingFont(Change change);

    QPointer<TextEditUI::TextEdit> m_edit;
};

} // namespace TView
} // namespace Orvan
