#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QSizePolicy>
#include <QString>
#include <QUuid>

class QFont;
class QRect;
class QTextEdit;

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
class LayeredNode;
class TextViewStyle;
}
namespace OrvanBase {
class Container;
}
namespace TextEditUI {
class TextEdit;
}
namespace UIUtil {
class ResourceContainer;
class WidgetActivationSwitcher;
}

namespace TView {

// The frame every part of an idea's editor in the text view is built on: bound to one idea
// of one document on one layer, painted in the text view's background colour (outlined
// while it holds the keyboard focus), following the idea's and the document styles'
// change signals through handlers the parts override.
class IdeaEditorWidget : public QFrame
{
    Q_OBJECT
public:
    // The idea is looked up by its identity in the document node; when there is none the
    // widget stays a bare frame and every operation does nothing.
    IdeaEditorWidget(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                     Document::LayeredNode *documentNode, const QUuid &ideaId, int layer, bool main = false);
    ~IdeaEditorWidget() override;

    // A new layer shows the widget exactly when isShown() answers true; the current layer
    // changes nothing.
    virtual void setLayer(int layer);
    virtual QTextEdit *textEdit() const;
    // Whether the idea's own colours may colour the text edit (titles and numbers).
    virtual bool usesTitleColors() const;
    // Focus into the text edit; a column of 0 or more also puts the cursor that far into
    // its first line, or its last line with atEnd.
    virtual void focusAt(int column, bool atEnd);
    virtual bool isShown() const = 0;
    virtual void zoomIn(int steps);
    virtual void zoomOut(int steps);

    int layer() const { return m_layer; }
    // Null when the idea was not found or has been deleted.
    Document::IdeaNode *idea() const;
    Document::DocumentObj *ideaDocument() const;
    Document::LayeredNode *documentNode() const;
    OrvanBase::Container *container() const;
    UIUtil::ResourceContainer *resourceContainer() const { return m_resources; }
    QUuid ideaId() const { return m_ideaId; }
    bool isMain() const { return m_main; }
    QColor frameColor() const { return m_frameColor; }
    bool isPresentationMode() const { return m_presentationMode; }
    // Whether the keyboard focus is inside the widget.
    bool isActivated() const;

    // The blue outline of the active part (and of a selected idea's main editor).
    bool isOutlined() const { return m_outlined; }
    void showOutline(bool outlined);
    // The text edit's background and selection colours from the text view's style; title
    // colours may take the idea's fill and text colours instead.
    void updateColors();
    // While a presentation runs only the selected idea's editor is shown.
    void setPresentationMode(bool on);

public slots:
    virtual void handleOnActivated();
    virtual void handleOnDeactivated();
    // Reloads from the idea.
    virtual void refresh() = 0;
    // Stores pending input into the idea.
    virtual void setSafe() = 0;
    virtual void showActualContent();

    virtual void handleNodeTitleChanged(const QUuid &id, const QString &title);
    virtual void handleNodeIsSelectedChanged(const QUuid &id, bool selected);
    virtual void handleLinkedToNode(const QUuid &id, int layer);
    virtual void handleUnlinkedFromNode(const QUuid &id, int layer);
    virtual void handleDrawableNodeVisibilityChanged(const QUuid &id, int layer, bool visible);
    virtual void handleDrawableNodeShowInTextViewChanged(const QUuid &id, int layer, bool show);
    virtual void handleDrawableNodeIsLockedChanged(const QUuid &id, bool locked);
    virtual void handleDrawableNodeTipChanged(const QUuid &id, const QString &tip);
    virtual void handleDrawableNodeTextColorChanged(const QUuid &id, const QColor &colour);
    virtual void handleDrawableNodeFillColorChanged(const QUuid &id, const QColor &colour);
    virtual void handleIdeaNodeContentsChanged();
    virtual void handleIdeaNodeTypeConverted();
    virtual void handleIdeaNodeisCentralChanged(const QUuid &id, int layer, bool central);
    virtual void handleIdeaNodePriorityChanged(const QUuid &id, int layer, int priority);
    virtual void handleIdeaNodeLevelChanged(const QUuid &id, int layer, int level);
    virtual void handleIdeaNodeHeadingIdChanged(const QUuid &id, int layer, const QString &headingId);
    virtual void handleIdeaNodeShowInTOCChanged(const QUuid &id, bool show);
    virtual void handleIdeaNodeExamPointsChanged(const QUuid &id, int points);
    virtual void handleIdeaNodeShowTitleInTextViewChanged(const QUuid &id, int layer, bool show);
    virtual void handleIdeaNodeEditBodyTextAction(const QUuid &id, int layer);
    virtual void handleTextViewColorChanged(const QColor &colour);
    virtual void handleTextViewBackgroundColorChanged(const QColor &colour);
    virtual void handleIdeaMapViewColorsChanged();

    void emitEnsureVisible(const QRect &rect);

signals:
    void stateChanged();
    void ensureVisible(const QRect &rect);
    void nextEditor();
    void nextEditor(int column);
    void previousEditor(int column);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The style of the idea's document; null without idea, settings or style.
    Document::TextViewStyle *textViewStyle() const;
    // The plain-text edit of a title or number, alone in the widget and without scroll bars.
    TextEditUI::TextEdit *addPlainTextEdit(QSizePolicy::Policy horizontal);
    // Drops the text edit's selection; its cursor stays where it is.
    void clearTextSelection();
    // Font and colour of the text edit's plain text, as titles and numbers carry them; the
    // colour is applied by updateColors().
    void setPlainTextLook(const QFont &font, const QColor &colour);
    // The ribbon's contextual page of the idea's kind ("text", "table", "image"), shown and
    // made current; hiding takes down the page shown last.
    void showContextPageOfKind();
    void hideContextPageOfKind();

private:
    void connectIdea();
    void connectStyles();
    // Shown exactly when the idea is shown in the text view and visible on the layer.
    void showAsIdeaIsShownInTextView();

    int m_layer;
    QPointer<Document::IdeaNode> m_idea;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<OrvanBase::Container> m_container;
    UIUtil::ResourceContainer *m_resources;
    QUuid m_ideaId;
    bool m_main;
    QColor m_frameColor = Qt::white;
    bool m_outlined = false;
    bool m_presentationMode = false;
    UIUtil::WidgetActivationSwitcher *m_activationSwitcher = nullptr;
    QString m_contextPage;
    QColor m_plainTextColor;
};

} // namespace TView
} // namespace Orvan
