#pragma once

#include "framework/docs/Doc.h"
#include "framework/docs/DocContainer.h"
#include "framework/managers/ManagedFocusView.h"
#include "framework/views/CameraView.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/EditView.h"
#include "framework/views/PrintView.h"
#include "framework/views/SpeechView.h"
#include "textview/frame/TextView.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

namespace Orvan {
namespace Document {
class DocumentObj;
class LayeredNode;
}
namespace TView {

class TextViewer;

// The document as formatted, read-only text: its whole page in one viewer, rendered anew when
// the document's content changes, scrolled to the idea selected on the map; text selected in
// it selects the ideas whose headings it spans.
class TextViewImpl : public DocWindowMan::DocViewFrame,
                     public TextView,
                     public DocLib::DocContainer,
                     public PrintMan::PrintView,
                     public EditMan::EditView,
                     public CameraMan::CameraView,
                     public SpeechMan::SpeechView,
                     public ViewMan::ManagedFocusView
{
    Q_OBJECT
public:
    TextViewImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                 DocLib::Doc *document);
    ~TextViewImpl() override;

    TextViewer *viewer() const { return m_viewer; }
    bool hasSelection() const override;
    void showText(const QString &text) override;
    // Whether a table of contents needs the page numbers of the ideas.
    bool hasTocIdea() const;
    // Numbers every idea by the page its heading falls on (1 for the first), 0 for none.
    void paginate(const QRect &page);

    // Frame
    void commitPendingEdits() override {}
    void commitEdits() override {}
    void setReadOnly(bool) override {}
    bool isEditBlocked() const override { return true; }
    QAbstractScrollArea *scrollArea() const override { return nullptr; }
    QString viewName() const override;
    QPixmap viewPixmap() const override { return m_icon; }
    void setLogicalDpiScale(double) override {}
    void disconnectDocument() override;
    void docChanged(QObject *oldDoc, QObject *newDoc) override;

    // EditView
    bool canCopy() const override { return true; }
    void copy() override;
    bool canSelectAll() const override { return true; }
    void selectAll() override;

    // CameraView
    bool canZoom() const override { return true; }
    void zoomIn() override;
    void zoomOut() override;

    // PresentationView
    bool hasPresentableContent() override { return true; }
    bool preparePresentation(Document::PresentationStyle *style) override { return style != nullptr; }
    bool beginPresentation() override;
    bool endPresentation() override;
    bool firstIdea() override { return true; }
    bool nextIdea() override { return true; }
    bool previousIdea() override { return true; }
    bool isPresenting() const { return m_presentationMode; }

    // PrintView
    QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress) override;
    bool needsPageNumbers() override { return hasTocIdea(); }
    void updatePageNumbers(const QRect &page) override { paginate(page); }
    QObject *printSettings() override;
    QString printDocName() override;
    void printMessage(int level, const QString &text) override { emitLogMessage(level, text); }
    bool canPrintWithAllTitles() override { return true; }

public slots:
    void refresh();
    void refresh(bool) override {}
    void reload() override;
    void documentChanged(int mask);
    // A style of the document changed: citations, lists and fonts of the page may read anew.
    void documentSettingsChanged();
    void handleDocumentSelectionChanged();
    void handleEditorSelectionChanged();
    void handleAnchorClicked(const QString &target);
    void handleHyperlinkClicked(const QString &url);
    void variableChanged(int, const QString &) {}

signals:
    void selectionChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Document::DocumentObj *document() const;
    QString documentHtml() const;
    void connectDocument();
    bool canShowChanges() const;
    void refreshIfPending();

    QPixmap m_icon;
    TextViewer *m_viewer = nullptr;
    QPointer<Document::LayeredNode> m_documentNode;
    QPointer<QObject> m_documentSettings;
    QString m_lastHtml;
    bool m_presentationMode = false;
    bool m_selectingFromViewer = false;
    // A change arrived while nothing of the frame was on screen.
    bool m_refreshPending = false;
    // A settings change awaits its one refresh (a page saved changes many values at once).
    bool m_settingsRefreshQueued = false;
};

} // namespace TView
} // namespace Orvan
