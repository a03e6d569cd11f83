#pragma once

#include "framework/docs/DocContainer.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/EditView.h"
#include "textview/frame/TextView.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QUuid>

class QWheelEvent;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace Document {
class DocumentObj;
class LayeredNode;
}
namespace UIUtil {
class GrowingSplitter;
class SmoothScrollAreaAnimation;
}
namespace TView {

class IdeaEditor;
class TextEditScrollArea;

// The document as an editable linear text: one idea editor per idea in outline order, in
// a smoothly scrolled column. The column follows the document (ideas added, deleted,
// reordered) and the map's selection, and moves the keyboard between ideas when the arrow
// keys leave one.
class TextEditImpl : public DocWindowMan::DocViewFrame,
                     public TextView,
                     public EditMan::EditView,
                     public DocLib::DocContainer,
                     public ViewMan::ManagedFocusView
{
    Q_OBJECT
public:
    TextEditImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                 DocLib::Doc *document);
    ~TextEditImpl() override;

    // Every editor stores what was typed into its idea.
    void commitPendingEdits() override;
    void commitEdits() override;
    void setReadOnly(bool readOnly) override;
    bool isEditBlocked() const override;
    QAbstractScrollArea *scrollArea() const override;
    QString viewName() const override;
    QPixmap viewPixmap() const override;
    void setLogicalDpiScale(double factor) override;
    void disconnectDocument() override;
    void docChanged(QObject *oldDoc, QObject *newDoc) override;

    // The editors in the order of the column; entries may be null once their idea went.
    QList<IdeaEditor *> displayOrder() const;
    // The editor of the idea, null when it has none.
    IdeaEditor *editorForIdea(const QUuid &id) const;
    UIUtil::SmoothScrollAreaAnimation *scrollAnimation() const { return m_scrollAnimation; }

    // Recomputes the outline order; false when an idea of the outline has no editor yet.
    bool updateEditorOrder();
    void ensureSelectionVisible();

public slots:
    void handleDocumentChanged(int mask);
    void handleNodeRegistered(const QUuid &id);
    void handleNodeDeleted(const QUuid &id);
    void handleDocumentSelectionChanged();
    void handleNextIdeaEditor(const QUuid &id, int column);
    void handlePreviousIdeaEditor(const QUuid &id, int column);
    void ensureVisible(const QUuid &id);
    void handleEnsureVisible(const QUuid &id, const QRect &rect);
    void handleAnchorClicked(const QString &target);
    void handleAnchorClicked(const QUuid &id);
    void handleAnchorDoubleClicked(const QUuid &id);
    void handleResetAllTextBackgroundColor();
    void handleWheelDelta(int delta);
    void refresh(bool fit) override;
    void reload() override;
    void postStartup() override;
    void onDocViewFrameActivated() override;
    void onDocViewFrameDeactivated() override;

signals:
    void selectionChanged();
    void zoomChanged(double zoom);
    void textChanged();
    void cursorPositionChanged();
    void swipeLeft();
    void swipeRight();
    void swipeUp();
    void swipeDown();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    Document::DocumentObj *document() const;
    IdeaEditor *createIdeaEditor(const QUuid &id);
    void clearIdeaEditors();
    void layoutEditors();
    void removeDeletedEditors();
    void setBodiesFitToContents(bool on);
    // Asks the idea to open its floating editor, as a double click on the map does.
    void requestIdeaEdit(const QUuid &id);

    QPixmap m_icon;
    QList<QPointer<IdeaEditor>> m_editors;
    QList<QPointer<IdeaEditor>> m_displayOrder;
    QList<QPointer<IdeaEditor>> m_lastLaidOutOrder;
    UIUtil::GrowingSplitter *m_splitter = nullptr;
    TextEditScrollArea *m_scrollArea = nullptr;
    UIUtil::SmoothScrollAreaAnimation *m_scrollAnimation = nullptr;
    QPointer<Document::LayeredNode> m_documentNode;
    bool m_presentationMode = false;
};

} // namespace TView
} // namespace Orvan
