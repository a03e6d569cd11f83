#pragma once

#include "editors/ideaeditor/IdeaEditorWidget.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/undo/UndoView.h"
#include "framework/views/EditView.h"
#include "framework/views/IdeaNodeTextEditDictionaryView.h"
#include "framework/views/IdeaNodeTextEditPhraseBankView.h"
#include "framework/views/RealCameraView.h"
#include "framework/views/TableEditView.h"

#include <QPointer>

class QFocusEvent;

namespace Orvan {
namespace DocUI {
class HyperlinkIdeaEdit;
class IdeaListView;
class IdeaImageEdit;
class IdeaTableEditWidget;
class IdeaTextEditWidget;
}

namespace TView {

class IdeaBodyPreview;

// The lower part of an idea's editor in the text view: it hosts the editor of the idea's
// kind, builds it again when the idea is converted to another kind, passes its signals on
// and serves the edit, dictionary, phrase-bank and undo commands for it. Text operations
// reach the rich-text editor; for the other kinds they are not possible.
class IdeaBodyEditor : public IdeaEditorWidget,
                       public EditMan::EditView,
                       public PhraseBankMan::IdeaNodeTextEditPhraseBankView,
                       public SpellMan::IdeaNodeTextEditDictionaryView,
                       public OpMan::UndoView,
                       public RealCameraMan::RealCameraView,
                       public ViewMan::ManagedFocusView,
                       public TableMan::TableEditView
{
    Q_OBJECT
public:
    IdeaBodyEditor(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                   Document::LayeredNode *documentNode, const QUuid &ideaId, int layer);
    ~IdeaBodyEditor() override;

    void setLayer(int layer) override;
    // The rich-text editor of a text idea; null for the other kinds.
    QTextEdit *textEdit() const override;
    bool usesTitleColors() const override;
    bool isShown() const override;

    // The kind the hosted editor was built for; -1 before the first build.
    int shownKind() const { return m_shownKind; }
    // The hosted editor, whatever its kind; null when the idea's kind has none.
    QWidget *hostedEditor() const;
    DocUI::IdeaTextEditWidget *textEditor() const;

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
    bool canUseHighlighterPen() const override;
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
    void setTextBackgroundColor(const QColor &colour) override;
    void resetTextBackgroundColor() override;
    void increaseFontSize() override;
    void decreaseFontSize() override;
    bool canApplyToSubtree() const override;
    void setFontFamilyForSubtree(const QString &family) override;
    void setFontSizeForSubtree(int size) override;
    void resetTextBackgroundColorForSubtree() override;
    bool canSetScript() const override;
    int verticalAlignment() const override;
    void setVerticalAlignment(int alignment) override;
    bool canAlignHorizontally() const override;
    Qt::Alignment alignment() const override;
    void setAlignment(Qt::Alignment alignment) override;
    bool canSetListStyle() const override;
    void setListStyle(QTextListFormat::Style style) override;
    QTextListFormat::Style listStyle() const override;
    bool canAddNote() const override;
    void addNote() override;
    bool canShowParagraphStructure() const override;
    void setShowParagraphStructure(bool on) override;
    bool showsParagraphStructure() const override;

    // The phrase bank's and the dictionary's hosts: the text editor, and the idea.
    void phraseInserted() override;
    void textInserted() override;
    QObject *ideaNode() const override;

    // The window's table commands: the hosted table editor's answers while a table idea is
    // shown, otherwise false and nothing.
    bool canAddRow() const override;
    bool canRemoveRow() const override;
    bool canMoveRowUp() const override;
    bool canMoveRowDown() const override;
    bool canAddColumn() const override;
    bool canRemoveColumn() const override;
    bool canMoveColumnLeft() const override;
    bool canMoveColumnRight() const override;
    bool canCellProperties() const override;
    bool canTableProperties() const override;
    void addRow() override;
    void removeRow() override;
    void moveRowUp() override;
    void moveRowDown() override;
    void addColumn() override;
    void removeColumn() override;
    void moveColumnLeft() override;
    void moveColumnRight() override;
    void cellProperties() override;
    void tableProperties() override;
    DocUI::IdeaTableEditWidget *tableEditor() const;

    // The webcam's pictures go into a text idea's body at the text cursor.
    bool canInsertImage() const override;
    void insertImage(const QImage &picture) override;

    OrvanUtil::OperationStack *operationStack() const override;
    void refreshDocument(int value) override;
    void clearOperationStack() override;
    bool hasOwnUndo() const override;
    void ownUndo() override;

public slots:
    void setSafe() override;
    void refresh() override;
    void showActualContent() override;
    void handleCursorPositionChanged();
    // Opens the settings on the page that holds the text view's background colour.
    void handleChangeBackgroundColorClicked();

    // Builds the hosted editor of the idea's kind when the kind changed.
    void handleIdeaNodeTypeConverted() override;
    void handleIdeaNodeEditBodyTextAction(const QUuid &id, int layer) override;
    void handleIdeaNodeContentsChanged() override;

signals:
    void selectionChanged();
    void textChanged();
    void cursorPositionChanged();
    void anchorClicked(const QString &href);
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);
    void resetAllTextBackgroundColor();
    void selectionChanged(bool hasSelection);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void buildTextEditor();
    // The view of a list idea's kind, made by the factory; false for the other kinds.
    bool buildListView(int kind);
    void buildPreview();
    // True for a text idea whose text editor is there.
    bool editsText() const;

    QPointer<DocUI::IdeaTextEditWidget> m_textEditor;
    QPointer<DocUI::HyperlinkIdeaEdit> m_hyperlinkEditor;
    QPointer<DocUI::IdeaListView> m_listView;
    // The editor of an image idea.
    QPointer<DocUI::IdeaImageEdit> m_imageEditor;
    // The stand-in for the editors of the other kinds.
    QPointer<IdeaBodyPreview> m_preview;
    // The table of a table idea.
    QPointer<DocUI::IdeaTableEditWidget> m_tableEditor;
    int m_shownKind = -1;
};

} // namespace TView
} // namespace Orvan
