/*
 * Renders the document to HTML and shows it in a read-only viewer that is kept in step with the
 * document. docChanged() ties the frame to a document and draws it; after that documentChanged()
 * either calls refresh() or, while the frame is off screen, sets m_refreshPending for the next
 * show or resize event to act on. Selection travels both ways by idea id: a selected idea scrolls
 * the viewer to its anchor, and anchors inside selected text select their ideas, with
 * m_selectingFromViewer stopping the echo. Paging and printing work on text documents of their
 * own, so the viewer's layout stays as it is.
 */
#include "textview/frame/TextViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "persistence/native/HTMLDocExporter.h"
#include "richtext/UrlOpening.h"
#include "textview/frame/TextPrintSettings.h"
#include "textview/frame/TextViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <memory>

namespace Orvan {
namespace TView {

namespace {

// Changes of what the page shows: titles, bodies, structure, styles. Selection (0x200) and
// the like leave the text as it is.
const int ContentChangeMask = 0x17e;

// An idea's anchor in the page: its braced identity, also with the "h" prefix that links use.
const QRegularExpression &ideaAnchorPattern()
{
    // The capture leaves out the optional "h" but keeps the braces, so captured(1) goes straight
    // into QUuid.
    static const QRegularExpression pattern(QStringLiteral(
        "<a name=\"h?(\\{[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\})\""));
    return pattern;
}

// The page wraps each title paragraph in its idea's anchor; a rich-text document keeps only
// anchors that sit on text, so the anchor moves inside the paragraph, onto the title.
QString anchorsOnTitles(QString html)
{
    // Groups: 1 is the anchor name, 2 the opening paragraph tag, 3 its tag name, 4 the title, 5
    // the closing tag. The back reference to 3 makes an h2 end at an h2, and the lazy group 4
    // stops at the first such end. Dots match line breaks too, for titles that run over several
    // lines.
    static const QRegularExpression wrapped(QStringLiteral("<a name=\"([^\"]*)\">(\\s*<(p|h[1-6])\\b[^>]*>)(.*?)(</\\3>)\\s*</a>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // An h1 reading Plan, wrapped in anchor X, becomes an h1 that starts with an empty anchor X
    // followed by Plan.
    return html.replace(wrapped, QStringLiteral("\\2<a name=\"\\1\"></a>\\4\\5"));
}

} // namespace

TextViewImpl::TextViewImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                           DocLib::Doc *document)
    : DocViewFrame(parent, name, flags, container, true)
    , TextView(container)
    , DocContainer(document, ViewKey)
    , PrintView(container)
    , EditView(container)
    , CameraView(container)
    , SpeechView(container)
    , ManagedFocusView(container)
{
    if (auto *icons = IconDB::SVGIconDatabase::instance())
        m_icon = icons->pixmap(QStringLiteral("textview"));
    // The window finds its text pane by the name it gave ("tview").
    if (!name)
        setObjectName(QStringLiteral("TextViewImpl"));
    // The bases each bring a watchFocus(), so an unqualified call would be ambiguous.
    CameraView::watchFocus(this, this, true);
    SpeechView::watchFocus(this, this, true);
    TextView::watchFocus(this, this, true);
    EditView::watchFocus(this, this, true);
    PrintView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);

    // The constructor's parameter hides the method of the same name, hence the explicit this.
    Document::DocumentObj *doc = this->document();
    m_viewer = new TextViewer(this, doc);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    setFocusProxy(m_viewer);
    m_viewer->setReadOnly(true);
    m_viewer->setAcceptRichText(true);

    // Qt calls slots in the order of connection, so the ideas are already selected when the
    // frame's own selectionChanged() goes out on the next connection.
    connect(m_viewer, &QTextEdit::selectionChanged, this, &TextViewImpl::handleEditorSelectionChanged);
    connect(m_viewer, &QTextEdit::selectionChanged, this, &TextViewImpl::selectionChanged);
    // A click on a link in a read-only text follows it: ideas here, other targets through the
    // viewer's safe opener, which asks before anything but web and mail addresses.
    connect(m_viewer, qOverload<const QString &>(&TextEditUI::TextEditRC::anchorDoubleClicked), this,
            [this](const QString &target) {
                if (target.startsWith(QLatin1Char('#')))
                    handleAnchorClicked(target);
            });

    {
        const UIUtil::MouseCursorHandle wait;
        // There is no earlier document to let go of. The viewer must exist by now, since
        // docChanged() uses it unchecked.
        docChanged(nullptr, document);
    }
    m_viewer->viewport()->setFocus();
    m_viewer->show();
}

TextViewImpl::~TextViewImpl()
{
    // Cuts the document's signals while the frame's members still exist.
    disconnectDocument();
}

Document::DocumentObj *TextViewImpl::document() const
{
    return Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(doc()));
}

QString TextViewImpl::viewName() const
{
    return tr("Text View");
}

// Both refresh() and paginate() take the page from here, so the same anchors can be looked up in
// either.
QString TextViewImpl::documentHtml() const
{
    Persistence::HTMLDocExporter exporter(QString(), false, false);
    return anchorsOnTitles(exporter.documentHtml(document()));
}

// Lets go of the former node, document and settings, then binds to the document that document()
// returns now; the second argument is not read. The old node has to be disconnected before
// m_documentNode is overwritten, as nothing else here remembers it.
void TextViewImpl::docChanged(QObject *oldDoc, QObject *)
{
    if (Document::LayeredNode *node = m_documentNode.data())
        node->disconnect(this);
    if (QObject *old = oldDoc)
        old->disconnect(this);
    if (QObject *settings = m_documentSettings.data())
        settings->disconnect(this);
    Document::DocumentObj *doc = document();
    m_documentNode = doc ? doc->documentNode() : nullptr;
    m_viewer->setResourceContainer(doc);
    if (!doc)
        return;
    const Document::DocumentSettings *settings = doc->existingDocumentSettings();
    if (const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr) {
        m_viewer->setFont(style->textViewTextFont());
        m_viewer->setCurrentFont(style->textViewTextFont());
        m_viewer->setTextColor(style->textViewTextColor());
    }
    connectDocument();
    refresh();
}

void TextViewImpl::connectDocument()
{
    // A unique connection turns a repeated connect into a no-op, so a change is not handled twice.
    // It needs member function pointers; Qt cannot compare lambdas.
    const auto unique = Qt::UniqueConnection;
    if (Document::LayeredNode *node = m_documentNode.data())
        connect(node, &Document::Node::selectionChanged, this, &TextViewImpl::handleDocumentSelectionChanged,
                unique);
    Document::DocumentObj *doc = document();
    if (!doc)
        return;
    connect(doc, &Document::DocumentObj::documentChanged, this, &TextViewImpl::documentChanged, unique);
    if (Document::DocumentSettings *settings = doc->documentSettings()) {
        // Remembered so that docChanged() can disconnect these settings when another document
        // comes.
        m_documentSettings = settings;
        connect(settings, &Document::DocumentSettings::documentSettingsChanged, this,
                &TextViewImpl::documentSettingsChanged, unique);
    }
}

void TextViewImpl::documentSettingsChanged()
{
    // While one refresh is queued, further changes add nothing: ten values saved in a row lead to
    // one call.
    if (m_settingsRefreshQueued)
        return;
    m_settingsRefreshQueued = true;
    // The zero timer fires once control is back in the event loop, after the whole batch of
    // changes. With this as its context, the call is dropped if the frame is destroyed first.
    QTimer::singleShot(0, this, [this]() {
        // Cleared before the work, so a change that arrives during the refresh can queue another.
        m_settingsRefreshQueued = false;
        // The full mask passes the content filter, while the check for visibility still applies.
        documentChanged(ContentChangeMask);
    });
}

// Drops what the document object itself sends; the connections to the node and the settings are
// cut in docChanged().
void TextViewImpl::disconnectDocument()
{
    if (Document::DocumentObj *doc = document())
        doc->disconnect(this);
}

// Restores the documentChanged() connection that disconnectDocument() drops, and does nothing if
// it is still there. It renders nothing itself.
void TextViewImpl::reload()
{
    if (Document::DocumentObj *doc = document())
        connect(doc, &Document::DocumentObj::documentChanged, this, &TextViewImpl::documentChanged,
                Qt::UniqueConnection);
}

void TextViewImpl::refresh()
{
    const UIUtil::MouseCursorHandle wait;
    // Cleared even when the page turns out to be the same, since the viewer is then up to date as
    // well.
    m_refreshPending = false;
    const QString html = documentHtml();
    // Setting the same page again would throw the reader back to the top.
    if (html == m_lastHtml)
        return;
    // The exported string is kept for the comparison because QTextEdit's toHtml() writes its own
    // form of the page, not the string it was given.
    m_lastHtml = html;
    m_viewer->setHtml(html);
}

bool TextViewImpl::canShowChanges() const
{
    // A hidden frame or one without area has an empty visible region. Minimizing is tested apart,
    // because Qt still counts widgets of a minimized window as visible.
    return !(window() && window()->isMinimized()) && !visibleRegion().isEmpty();
}

void TextViewImpl::documentChanged(int mask)
{
    // One matching bit is enough: 0x202 leaves 0x002 and goes on, while 0x200 alone leaves 0 and
    // returns.
    if (!(mask & ContentChangeMask))
        return;
    if (canShowChanges())
        refresh();
    else
        m_refreshPending = true;
}

void TextViewImpl::refreshIfPending()
{
    if (m_refreshPending && canShowChanges())
        refresh();
}

void TextViewImpl::showEvent(QShowEvent *event)
{
    DocViewFrame::showEvent(event);
    refreshIfPending();
}

// A frame may be shown with no area, as in a collapsed splitter pane; then it is the resize that
// gives it a visible region and lets the pending refresh run.
void TextViewImpl::resizeEvent(QResizeEvent *event)
{
    DocViewFrame::resizeEvent(event);
    refreshIfPending();
}

// Follows the first idea in the selection and passes over selected nodes of other kinds. If no
// idea is selected, the viewer stays where it is.
void TextViewImpl::handleDocumentSelectionChanged()
{
    if (m_selectingFromViewer)
        return;
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return;
    Document::IdeaNode *idea = nullptr;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd() && !idea; it.next(1))
        idea = it.currentIdea();
    if (!idea)
        return;
    // A presentation puts the idea's own page in place of the whole text; otherwise the viewer
    // scrolls. toString() writes the id with braces, which is the anchor form without the "h".
    if (m_presentationMode)
        m_viewer->setHtml(idea->standaloneHtml(0, false));
    else
        m_viewer->scrollToAnchor(idea->id().toString());
}

void TextViewImpl::handleEditorSelectionChanged()
{
    Document::LayeredNode *node = m_documentNode.data();
    // Without selected text the ideas keep their selection, so placing the cursor by a click does
    // not clear it.
    if (!node || !m_viewer->textCursor().hasSelection())
        return;
    // The selection changes made here are ours: the viewer must not scroll in answer.
    const QScopedValueRollback<bool> selecting(m_selectingFromViewer, true);
    node->clearSelection();
    // Anchors survive in the fragment's HTML only where the selection covers them. Selected body
    // text with no heading thus clears the ideas' selection and adds none.
    const QString fragment = m_viewer->textCursor().selection().toHtml();
    QRegularExpressionMatchIterator it = ideaAnchorPattern().globalMatch(fragment);
    while (it.hasNext()) {
        const QUuid id(it.next().captured(1));
        if (Document::Node *child = id.isNull() ? nullptr : node->childById(id))
            child->setSelected(true);
    }
}

// Takes the link's id apart from the left: "#" goes first, then "h", which leaves the braced id.
// m_selectingFromViewer stays false here, so the selection change that follows may scroll the
// viewer to the idea; that is the jump itself.
void TextViewImpl::handleAnchorClicked(const QString &target)
{
    QString rest = target;
    if (rest.startsWith(QLatin1Char('#')))
        rest.remove(0, 1);
    if (rest.startsWith(QLatin1Char('h')))
        rest.remove(0, 1);
    const QUuid id(rest);
    Document::LayeredNode *node = m_documentNode.data();
    // Text that is no valid id gives a null QUuid, and the selection is then left untouched.
    if (id.isNull() || !node)
        return;
    node->clearSelection();
    if (Document::Node *child = node->childById(id))
        child->setSelected(true);
}

void TextViewImpl::handleHyperlinkClicked(const QString &url)
{
    UIUtil::openUrl(url);
}

bool TextViewImpl::hasSelection() const
{
    return m_viewer->textCursor().hasSelection();
}

void TextViewImpl::showText(const QString &text)
{
    m_viewer->setText(text);
}

void TextViewImpl::copy()
{
    m_viewer->copy();
}

void TextViewImpl::selectAll()
{
    m_viewer->selectAll();
}

void TextViewImpl::zoomIn()
{
    m_viewer->zoomIn(1);
}

void TextViewImpl::zoomOut()
{
    m_viewer->zoomOut(1);
}

// Sets the mode only; the page changes when the next idea is selected.
bool TextViewImpl::beginPresentation()
{
    m_presentationMode = true;
    return true;
}

bool TextViewImpl::endPresentation()
{
    m_presentationMode = false;
    return true;
}

// Answers needsPageNumbers(), so the layout in paginate() can be spared when no idea is a table of
// contents.
bool TextViewImpl::hasTocIdea() const
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return false;
    for (Document::Node *child : node->childrenOfType(Document::Node::IdeaNodeType)) {
        const Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child);
        if (idea && idea->ideaType() == Document::IdeaNodeTypes::TOC)
            return true;
    }
    return false;
}

// Lays the page out in a separate text document of the given size, finds the headings by their
// anchors and works out each page from the heading's vertical position. The height is a divisor
// further down, so zero or less is turned away.
void TextViewImpl::paginate(const QRect &page)
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node || page.height() <= 0)
        return;
    for (Document::Node *child : node->childrenOfType(Document::Node::IdeaNodeType)) {
        // Zero also means "not numbered yet" below, so old numbers must be gone before the walk
        // through the blocks.
        if (Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child))
            idea->setPageNo(0);
    }
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("helvetica"), 10));
    text.setPageSize(page.size());
    text.setHtml(documentHtml());
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        // The anchor sits on the heading's first characters, not on the block as a whole.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (names.isEmpty())
                continue;
            const QString &name = names.first();
            const QUuid id(name.startsWith(QLatin1Char('h')) ? name.mid(1) : name);
            auto *idea = Document::IdeaNode::castFromNode(id.isNull() ? nullptr : node->childById(id));
            // An id that turns up again later in the text does not replace the number from its
            // first place.
            if (idea && idea->pageNo() == 0) {
                const qreal top = text.documentLayout()->blockBoundingRect(block).top();
                // Positions run on through all pages: with a height of 800, a heading at 1700
                // gives 2.125, cut to 2, hence page 3.
                idea->setPageNo(int(top / page.height()) + 1);
            }
            // Leaves the loop over fragments only; the first fragment with an anchor decides for
            // its block.
            break;
        }
    }
}

QList<QPicture> TextViewImpl::printPages(const QRect &page, bool, QProgressDialog *)
{
    // The page as the viewer shows it, cut into printer pages.
    QList<QPicture> pages;
    if (page.isEmpty())
        return pages;
    // A copy, because setting the page size lays the text out anew and would otherwise disturb the
    // viewer.
    std::unique_ptr<QTextDocument> text(m_viewer->document()->clone());
    text->setPageSize(page.size());
    const int count = text->pageCount();
    for (int i = 0; i < count; ++i) {
        QPicture picture;
        QPainter painter(&picture);
        const QRectF clip(0, i * page.height(), page.width(), page.height());
        // Moves the slice to the page's corner. With a height of 800 and the corner at (20, 30),
        // slice 2 begins at 1600 and is shifted by (20, -1570), so its top lands at 30.
        painter.translate(page.topLeft() - clip.topLeft());
        text->drawContents(&painter, clip);
        // The recording must be finished before the picture is copied into the list.
        painter.end();
        pages.append(picture);
    }
    return pages;
}

// Null when there is no document or it has no settings yet.
QObject *TextViewImpl::printSettings()
{
    return textPrintSettings(document());
}

QString TextViewImpl::printDocName()
{
    Document::DocumentObj *doc = document();
    return doc ? doc->publishedName() : QString();
}

} // namespace TView
} // namespace Orvan
