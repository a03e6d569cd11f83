#pragma once

#include "framework/docs/DocContainer.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/undo/UndoView.h"
#include "framework/views/CameraView.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/DockView.h"
#include "framework/views/EditView.h"
#include "framework/views/FindView.h"
#include "framework/views/IdeaStatusView.h"
#include "framework/views/PrintView.h"
#include "framework/views/RealCameraView.h"
#include "framework/views/SpeechView.h"
#include "framework/views/SpellView.h"
#include "textview/frame/TextView.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QUuid>
#include <QVariant>
#include <QVector>

class QGestureEvent;
class QTextEdit;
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
class LazyWidgetColumn;
class SmoothScrollAreaAnimation;
}
namespace TView {

class IdeaEditor;
class TextEditScrollArea;

// The document as an editable linear text: one idea editor per idea in outline order, in
// a smoothly scrolled column. The column follows the document (ideas added, deleted,
// reordered) and the map's selection, and moves the keyboard between ideas when the arrow
// keys leave one. Editors are made only for the ideas in and near the view (and for those
// the keyboard, a find or a text run reaches), so that opening and typing in a document of
// thousands of ideas costs what is shown.
class TextEditImpl : public DocWindowMan::DocViewFrame,
                     public TextView,
                     public EditMan::EditView,
                     public DocLib::DocContainer,
                     public ViewMan::ManagedFocusView,
                     public CameraMan::CameraView,
                     public DockWidgetMan::DockView,
                     public FindMan::FindView,
                     public IdeaStatusMan::IdeaStatusView,
                     public OpMan::UndoView,
                     public RealCameraMan::RealCameraView,
                     public SpellMan::SpellView,
                     public SpeechMan::SpeechView,
                     public PrintMan::PrintView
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

    // --- printing: the column laid out on pages with a header and a footer ---
    QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress) override;
    bool needsPageNumbers() override;
    // Stores in every idea the page it starts on, first pushing headings out of page feet.
    void updatePageNumbers(const QRect &page) override;
    QObject *printSettings() override;
    QString printDocName() override;
    void printMessage(int level, const QString &text) override;
    bool canPrintWithAllTitles() override { return true; }
    // The page less the header and footer bands, at the page's top left; the header band's
    // height goes to headerBand.
    QRect printBodyRect(const QRect &page, int *headerBand) const;
    // The cell text with the page's macros filled in, the document's texts escaped.
    QString expandPageMacros(const QString &text, int page, int pageCount, const QString &chapterId,
                             const QString &chapterTitle) const;

    // The editors in the order of the column; an entry is null while its idea's editor is
    // not made (far out of view).
    QList<IdeaEditor *> displayOrder() const;
    // The editor of the idea, null when it has none at present.
    IdeaEditor *editorForIdea(const QUuid &id) const;
    // The editor of an idea of the column, made now when it had none; null for an idea
    // outside the column.
    IdeaEditor *makeEditor(const QUuid &id);
    UIUtil::SmoothScrollAreaAnimation *scrollAnimation() const { return m_scrollAnimation; }

    // Recomputes the outline order and gives the column its rows; in a pane out of sight this
    // waits until the pane shows or the order is asked for.
    bool updateEditorOrder();
    void ensureSelectionVisible();

    // --- the window's features on the whole column ---
    bool canShowParagraphStructure() const override { return true; }
    void setShowParagraphStructure(bool show) override;
    bool showsParagraphStructure() const override;

    bool canZoom() const override { return true; }
    void zoomIn() override;
    void zoomOut() override;
    void notifyZoomChanged(double zoom) override { emit zoomChanged(zoom); }

    QList<Global::Enums::ToolBarKey> toolBars() const override;

    QString searchText() const override { return QString(); }
    bool canFind() const override;
    bool canReplace() const override { return false; }
    bool canFindBackward() const override { return true; }
    bool canMarkAll() const override { return true; }
    // Searches idea by idea from the selected one; the idea of the match becomes selected.
    int find(const QString &text, int flags) override;
    void clearFind() override;

    int currentStatus() const override;
    bool canSetStatus() const override;
    void setStatus(int status) override;
    QObject *ideaMapStyle() const override;

    OrvanUtil::OperationStack *operationStack() const override;
    void refreshDocument(int value) override;
    void clearOperationStack() override;
    bool hasOwnUndo() const override { return false; }
    void ownUndo() override {}

    // A webcam picture is the focused body editor's to insert; the column only stores what
    // was typed in the selected idea first.
    bool canInsertImage() const override { return true; }
    void insertImage(const QImage &picture) override;

    bool hasPresentableContent() override { return !m_order.isEmpty(); }
    bool preparePresentation(Document::PresentationStyle *style) override { return style != nullptr; }
    bool beginPresentation() override;
    bool endPresentation() override;
    bool firstIdea() override { return true; }
    bool nextIdea() override { return true; }
    bool previousIdea() override { return true; }

    // Spell checking and reading aloud walk the column a text at a time from the selected
    // idea. A position is "<index in the column>,t" for a title or ",b" for a body.
    struct TextRun
    {
        QUuid startIdea;
        bool titleHadFocus = true;
    };
    static QString readPosition(int index, bool title);
    static int positionIndex(const QVariant &position);
    static bool positionIsTitle(const QVariant &position);
    QVariant firstPosition(TextRun *run) const;
    // The text edit the run reads next, with the position after it; null at the end.
    QTextEdit *nextChunk(const QVariant &position, QVariant *next);
    // Unless cancelled, the keyboard goes back to where the run started.
    void finish(bool cancelled, const TextRun &run);
    bool canStartTextRun() const;
    // The column as the spell-check job of a run: each text's spelling adapter in turn. The
    // selection test serves the edit commands too, which also ask whether they can act.
    bool hasSelection() const override { return canStartTextRun(); }
    QVariant startJob() override { return firstPosition(&m_spellRun); }
    QPair<QVariant, SpellCheckerLib::SpellCheckChunk *> nextChunk(const QVariant &position) override;
    void finishJob(bool stopped) override { finish(stopped, m_spellRun); }
    TextRun &spellRun() { return m_spellRun; }
    TextRun &speechRun() { return m_speechRun; }
    // Read aloud as a speech job: the texts of the column from the selected idea, each read in
    // its title or body editor.
    QVariant speechJobStart() override { return firstPosition(&m_speechRun); }
    std::pair<QVariant, SpeechLib::SpeechChunk *> speechJobChunk(const QVariant &position) override;
    void speechJobFinish(bool cancelled) override { finish(cancelled, m_speechRun); }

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
    void handleAnchorClickedById(const QUuid &id);
    void handleAnchorDoubleClicked(const QUuid &id);
    void handleResetAllTextBackgroundColor();
    void handleWheelDelta(int delta);
    // Scrolls the column by pages; the text cursor keeps its place on the screen, in the text
    // that scrolled there.
    void scrollPages(int pages);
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
    bool event(QEvent *event) override;
    // The outline waits for the pane to be seen.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Document::DocumentObj *document() const;
    IdeaEditor *createIdeaEditor(const QUuid &id);
    // Shows a newly placed editor and gives it what the column's editors share.
    void prepareEditor(IdeaEditor *editor);
    // Answers whether the editor, far out of view, was let go.
    bool releaseEditor(IdeaEditor *editor);
    void dropEditor(IdeaEditor *editor);
    // Rows of ideas that went unheard: an idea the column may make an editor for, and the
    // order made anew once the column is done with its pass.
    bool isLiveIdea(const QUuid &id) const;
    void updateEditorOrderLater();
    void clearIdeaEditors();
    void removeDeletedEditors();
    // The column's rows of the selected ideas, top to bottom.
    QVector<int> selectedRows() const;
    // The editor of the row next to the idea's (step 1) or before it (-1), rows of ideas gone
    // unheard dropped first; null at either end.
    IdeaEditor *makeNeighbourEditor(const QUuid &id, int step);
    // Scrolls the rectangle of the row (in its coordinates) into view.
    void scrollToRow(int row, const QRect &rect, bool withMargins, int margin);
    // Moves the end of the scroll in flight with its row: rows the column measures on the
    // way (or whose texts settle) move the row from where the scroll was aimed.
    void followScrollTarget();
    // A find in the idea of a row; ideas whose texts cannot match get no editor for it.
    int findInRow(int row, const QString &text, int flags);
    void setBodiesFitToContents(bool on);
    // Asks the idea to open its floating editor, as a double click on the map does.
    void requestIdeaEdit(const QUuid &id);
    bool handleGesture(QGestureEvent *event);
    // The outline of a large document is worth working out only once the pane shows: a new
    // window keeps this pane at no width until a view command gives it room.
    bool paneShown() const;
    // Works out the outline now when it was put off; const, as the order is the document's.
    void ensureOrder() const;
    void rebuildEditorOrder();
    void catchUpWhenShown();

    QPixmap m_icon;
    // The editors made at present, by idea.
    QHash<QUuid, QPointer<IdeaEditor>> m_editors;
    // The ideas of the column, top to bottom.
    QVector<QUuid> m_order;
    // Set while the outline was put off: m_order and the column's rows are out of date.
    bool m_orderOutdated = false;
    UIUtil::LazyWidgetColumn *m_column = nullptr;
    TextEditScrollArea *m_scrollArea = nullptr;
    UIUtil::SmoothScrollAreaAnimation *m_scrollAnimation = nullptr;
    QPointer<Document::LayeredNode> m_documentNode;
    bool m_presentationMode = false;
    bool m_orderUpdateQueued = false;
    // The row the scroll in flight was aimed at, the scroll's end, and where the row stands
    // below the view's top there.
    QUuid m_scrollTarget;
    QPoint m_scrollTargetEnd;
    int m_scrollTargetOffset = 0;
    // Set while a page key places the text cursor where the page shows it.
    bool m_keepScroll = false;
    // What every editor of the column shares, given to each one as it is made.
    bool m_fitBodies = false;
    int m_zoomSteps = 0;
    QString m_markAllText;
    int m_markAllFlags = 0;
    TextRun m_spellRun;
    TextRun m_speechRun;
};

} // namespace TView
} // namespace Orvan
