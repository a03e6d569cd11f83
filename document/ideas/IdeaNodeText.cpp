/*
 * Holds the body of a text idea and turns changes to it into undoable operations. The body is an
 * HTML string until textDocument() is first called; from then on the idea's own document is what
 * text() reads. A whole-text change goes through setText, which pushes an operation, while
 * setText_p stores, forwards and announces the text. Edits in the document arrive at
 * handleTextDocumentChanged, which compares the HTML with a snapshot and pushes a patch pair that
 * mergeWith may join to the step before it. The snapshot therefore has to follow the document even
 * when nothing is recorded.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaNodeContentOps.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/ImageStyle.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "core/NumberStyle.h"
#include "references/model/CitationMacro.h"
#include "richtext/TextForms.h"
#include "richtext/DiffMatchPatch.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextDocumentRC.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace Orvan {
namespace Document {

namespace {
constexpr int TextContentMask = 0x5040;
// This is TextContentMask plus the bit 0x0400; handleTextDocumentChanged announces it when an edit
// also changed the list of idea links.
constexpr int TextLinksMask = 0x5440;

// The idea links of a body: the identities its anchors name, in text order.
QList<QUuid> ideaLinksOf(const QString &html)
{
    QList<QUuid> ids;
    // Through a const list: a range-for over the returned one would detach it, which costs an
    // allocation even for no anchors, on every body read.
    const QList<UIUtil::UuidAnchorTag> anchors = UIUtil::findAnchorTags(html);
    for (const UIUtil::UuidAnchorTag &anchor : anchors) {
        const QUuid id = anchor.uuid();
        // Repeated links are kept, so two lists compare equal only if the same ideas are linked
        // equally often and in the same order.
        if (!id.isNull())
            ids.append(id);
    }
    return ids;
}

// Applies every patch of a patch text; false when any does not apply.
bool applyPatchText(const QString &patchText, QString &text)
{
    UIUtil::diff_match_patch dmp;
    // Anything thrown while the patch text is parsed or applied counts as a patch that does not
    // apply.
    try {
        const QList<UIUtil::Patch> patches = dmp.patch_fromText(patchText);
        const QPair<QString, QVector<bool>> result = dmp.patch_apply(patches, text);
        for (bool applied : result.second) {
            if (!applied)
                return false;
        }
        // Written only after every patch has applied, so a failed call leaves the caller's text as
        // it was.
        text = result.first;
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

// --- the body ---

QString IdeaNode::text() const
{
    // Once the document exists it is the authority: edits made in it do not write m_text, so
    // reading the string here would give an outdated body.
    if (const UIUtil::TextDocumentRC *document = m_textDocument.data())
        return document->toHtml();
    return m_text;
}

bool IdeaNode::hasText() const
{
    if (const UIUtil::TextDocumentRC *document = m_textDocument.data())
        return !document->isEmpty();
    // The string is HTML, so markup without any visible text still counts as text here;
    // isTextBodyEmpty is the stricter test.
    return !m_text.isEmpty();
}

void IdeaNode::setText(const QString &text)
{
    // An unchanged body must not leave an empty step on the undo stack or touch the modification
    // date.
    if (text == this->text())
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change text"));
    pushOp(new TextNodeTextOp(this, text), true);
    markDateModified();
}

void IdeaNode::setPhrasePath(const QString &path)
{
    if (path == m_phrasePath)
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change phrase path"));
    pushOp(new TextNodePhrasePathOp(this, path), true);
    markDateModified();
}

// Writes the body without creating an operation itself; setText is the entry point that records.
// Signals go out only for a live idea, but the string, the referenced ids and an existing document
// are brought up to date in either case.
void IdeaNode::setText_p(const QString &text)
{
    if (text == this->text())
        return;
    m_text = text;
    updateReferencedNodeIds();
    // The document announces the change itself; while an undo runs it only refreshes the
    // snapshot.
    if (UIUtil::TextDocumentRC *document = m_textDocument.data())
        document->setHtml(text);
    if (!isLive())
        return;
    emitContentsChanged();
    // Sends text() and not the argument: with a document present, the body is the HTML the
    // document produces, which can be worded differently from what was passed in.
    emit textChanged(this->text());
    announceNodeChanged(TextContentMask);
    // Without a separate title the title is derived from the body, so a new body may mean a new
    // title.
    if (!m_hasSeparateTitle)
        emitDerivedTitleChanged();
    updateWordCount(true);
}

// Emits both overloads of titleChanged, with and without the idea's id, from one computed title so
// that listeners to either get the same string. The returned change mask is ignored by the callers
// in this file.
int IdeaNode::emitDerivedTitleChanged()
{
    const QString derived = title();
    emit titleChanged(derived);
    emit titleChanged(id(), derived);
    return 0x2840;
}

void IdeaNode::setPhrasePath_p(const QString &path)
{
    if (path == m_phrasePath)
        return;
    m_phrasePath = path;
    // Unlike in setText_p, the contents are announced before the live check, so this happens for
    // an idea that is not live too.
    emitContentsChanged();
    if (isLive()) {
        emit phrasePathChanged(path);
        announceNodeChanged(TextContentMask);
    }
}

// Creates the document on first use, with the idea as its parent. The order matters: the body and
// font are set first, then the snapshots are taken, and only then are the signals connected, so
// that loading the stored text is not taken for an edit.
UIUtil::TextDocumentRC *IdeaNode::textDocument()
{
    if (m_textDocument)
        return m_textDocument.data();
    auto *document = new UIUtil::TextDocumentRC(this->document(), this);
    m_textDocument = document;
    document->setHtml(m_text);
    if (const DocumentSettings *settings = documentSettings()) {
        if (const TextViewStyle *view = settings->textViewStyle())
            document->setDefaultFont(view->textViewTextFont());
    }
    // Taken from the document and not from m_text, because Qt rewrites the markup it loads;
    // compared with the original string, the first change signal would look like an edit of the
    // whole body.
    m_textSnapshot = document->toHtml();
    m_ideaLinkSnapshot = ideaLinksOf(m_textSnapshot);
    connect(document, &QTextDocument::contentsChanged, this, &IdeaNode::handleTextDocumentChanged,
            Qt::UniqueConnection);
    connect(document, &UIUtil::SharedTextDocument::cursorChanged, this,
            &IdeaNode::handleTextCursorChanged, Qt::UniqueConnection);
    return document;
}

// Gives a view a further document linked to the idea's own, which is created here if need be. The
// new one belongs to the given parent and is not stored in the idea, so text() and the snapshots
// keep using the idea's own document.
QTextDocument *IdeaNode::newTextDocument(QObject *parent)
{
    UIUtil::TextDocumentRC *own = textDocument();
    auto *document = new UIUtil::TextDocumentRC(this->document(), parent);
    document->linkTo(own, true);
    document->setDefaultFont(own->defaultFont());
    return document;
}

// Turns a change of the document into announcements and one patch operation. Changes that leave
// the HTML equal to the snapshot are dropped.
void IdeaNode::handleTextDocumentChanged()
{
    UIUtil::TextDocumentRC *document = m_textDocument.data();
    if (!isLive() || !document)
        return;
    const QString html = document->toHtml();
    if (html == m_textSnapshot)
        return;
    if (!isRecording()) {
        // The effect of an undo or a redo: nothing new to record.
        m_textSnapshot = html;
        return;
    }
    // Computed before the snapshot is overwritten, since it needs both states: the first patch
    // leads from old to new and serves redo, the second leads back and serves undo.
    const QPair<QString, QString> patches = UIUtil::makeHtmlPatchPair(m_textSnapshot, html);
    m_textSnapshot = document->toHtml();

    int mask = TextContentMask;
    const QList<QUuid> links = ideaLinksOf(m_textSnapshot);
    // The wider mask is announced only if a link was added, removed or moved; typing around the
    // links leaves the list equal.
    if (links != m_ideaLinkSnapshot) {
        m_ideaLinkSnapshot = links;
        mask = TextLinksMask;
    }
    emitContentsChanged();
    announceNodeChanged(mask);
    emit textChanged(m_textSnapshot);
    if (!m_hasSeparateTitle)
        emitDerivedTitleChanged();
    updateWordCount(true);
    updateReferencedNodeIds();

    // The cursor from before the edit is not known here, so zeros stand in for it. If a
    // cursor-only operation precedes this one, mergeWith keeps that operation's cursor and ignores
    // these zeros.
    TextNodeTextPatchOp::Cursor before;
    before.position = 0;
    before.anchor = 0;
    TextNodeTextPatchOp::Cursor after;
    after.position = document->cursorPosition();
    after.anchor = document->cursorAnchor();
    pushOp(new TextNodeTextPatchOp(this, patches.first, patches.second, before, after), true);
}

// Records a cursor report as an operation with two empty patches and only one side of the cursor
// filled in. Such an operation mainly supplies the cursor for the edit that follows, which
// mergeWith folds into it. Nothing is pushed while recording is off, as during undo and redo.
void IdeaNode::handleTextCursorChanged(bool before, int position, int anchor)
{
    if (!isLive() || !isRecording())
        return;
    TextNodeTextPatchOp::Cursor cursor;
    cursor.position = position;
    cursor.anchor = anchor;
    const TextNodeTextPatchOp::Cursor none;
    pushOp(new TextNodeTextPatchOp(this, QString(), QString(), before ? cursor : none,
                                   before ? none : cursor),
           true);
}

// Replaces every occurrence in the HTML of the whole body, matching case, and not just in the part
// the title is derived from. The result goes through a single setText, so it is one undo step, and
// no step at all if nothing matched.
void IdeaNode::replaceInTitle(const QString &before, const QString &after)
{
    if (m_ideaType != IdeaNodeTypes::Text)
        return;
    QString body = text();
    body.replace(before, after);
    setText(body);
}

// --- output and derived values ---

QString IdeaNode::captionNumberText(const CaptionStyle &style, const CaptionSet &set, int number)
{
    // With sameNumberStyles on, the number style of the caption style overrides the one of the
    // individual set.
    const int numbers = style.sameNumberStyles() ? style.numberStyle() : set.numberStyle();
    return Util::formatNumberInStyle(numbers, number);
}

QString IdeaNode::captionReference(const CaptionStyle &style, const CaptionSet &set,
                                   const QString &setMacro, bool indirect, int number)
{
    // The in-text macros have the same ids in both caption styles.
    QString text = style.string(indirect ? ImageInTextIndirectMacro : ImageInTextDirectMacro);
    text = BibRefLib::replaceMacro(text, setMacro, set.string(CaptionSet::InTextSingular));
    return BibRefLib::replaceMacro(text, QStringLiteral("index"),
                                   captionNumberText(style, set, number));
}

// Builds the text that refers to this idea. Images and tables use their caption number, hyperlinks
// and bibliography references give an empty string, and other kinds use their title. An idea whose
// title is not shown in the text passes the question to its parent: at level 4 with a maximum
// title level of 2, the answer comes from the level 2 ancestor if that one shows its title.
QString IdeaNode::inTextReference(int layer, bool indirect) const
{
    const DocumentSettings *settings = documentSettings();
    const TextViewStyle *view = settings ? settings->textViewStyle() : nullptr;
    if (!view)
        return QString();
    switch (m_ideaType) {
    case IdeaNodeTypes::Hyperlink:
    case IdeaNodeTypes::BibRef:
        return QString();
    case IdeaNodeTypes::Image: {
        const ImageStyle *style = settings->imageStyle();
        if (!style)
            return QString();
        return captionReference(*style, style->imageSet(m_imageSet), QStringLiteral("imageset"),
                                indirect, imageNo(layer));
    }
    case IdeaNodeTypes::Table: {
        const TableStyle *style = settings->tableStyle();
        if (!style)
            return QString();
        return captionReference(*style, style->tableSet(m_tableSet), QStringLiteral("tableset"),
                                indirect, tableNo(layer));
    }
    default:
        break;
    }
    if (!view->includeIdeaTitlesInText())
        return QString();
    const int depth = level(layer);
    if (showTitleInTextView(layer) && depth <= view->ideaTitlesMaxLevel()) {
        QString fullId;
        if (isNumbered(layer))
            fullId = headingIdStyle().format(headingId(layer), true, true);
        QString text = indirect ? view->inTextIndirectRefMacro() : view->inTextDirectRefMacro();
        // Levels count from 1 here but level types from 0, so an idea at level 1 takes
        // levelType(0).
        text = BibRefLib::replaceMacro(text, QStringLiteral("leveltype"), view->levelType(depth - 1));
        text = BibRefLib::replaceMacro(text, QStringLiteral("fullid"), fullId);
        // The title comes from the user: it is escaped like every other outside text.
        return BibRefLib::replaceMacro(text, QStringLiteral("title"), UIUtil::escapeXmlText(title()));
    }
    if (isCentral(layer))
        return QString();
    // The walk up ends at the central idea, handled above, at an idea without a parent, or at one
    // that is its own parent, which would otherwise recurse without end.
    const IdeaNode *up = upIdea(layer);
    return up && up != this ? up->inTextReference(layer, indirect) : QString();
}

QString IdeaNode::textBodyHtml(int layer, bool withAnchor) const
{
    Q_UNUSED(layer)
    Q_UNUSED(withAnchor)
    if (m_ideaType != IdeaNodeTypes::Text)
        return QString();
    // Strips the page wrapper so that the body can be placed inside a larger page. The match is
    // literal: an html tag with attributes would stay.
    QString body = text();
    body.remove(QStringLiteral("<html>"));
    body.remove(QStringLiteral("</html>"));
    return UIUtil::removeElements(body, QStringLiteral("head"));
}

bool IdeaNode::isTextBodyEmpty(int layer) const
{
    // Only a text idea can have an empty text body, so other kinds answer false. White space alone
    // counts as empty.
    Q_UNUSED(layer)
    if (m_ideaType != IdeaNodeTypes::Text)
        return false;
    return plainText().trimmed().isEmpty();
}

QList<QUuid> IdeaNode::textLinkedIdeaIds(int layer) const
{
    Q_UNUSED(layer)
    return ideaLinksOf(text());
}

// --- whole-body formatting ---

void IdeaNode::mergeTextFormat(const QTextCharFormat &format)
{
    if (m_ideaType != IdeaNodeTypes::Text)
        return;
    // The formatting is an edit through the document, so handleTextDocumentChanged records it like
    // typing. Merging overrides only the properties set in the format and leaves the others in
    // each run alone.
    QTextCursor cursor(textDocument());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
}

// setFont fills in all font properties, so the merge also levels bold, italic and size differences
// within the body; the family and point size setters below change a single property.
void IdeaNode::setTextFont(const QFont &font)
{
    QTextCharFormat format;
    format.setFont(font);
    mergeTextFormat(format);
}

void IdeaNode::setTextFontFamily(const QString &family)
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::FontFamily, family);
    mergeTextFormat(format);
}

void IdeaNode::setTextFontPointSize(int size)
{
    QTextCharFormat format;
    // Qt reads this property as a double and returns 0 for a stored integer, hence the conversion.
    format.setProperty(QTextFormat::FontPointSize, double(size));
    mergeTextFormat(format);
}

void IdeaNode::clearTextColor()
{
    QTextCharFormat format;
    // A merge cannot remove a property, it can only overwrite it, so the colour is replaced by an
    // empty brush.
    format.setProperty(QTextFormat::ForegroundBrush, QBrush(Qt::NoBrush));
    mergeTextFormat(format);
}

void IdeaNode::clearTextBackground()
{
    QTextCharFormat format;
    format.setProperty(QTextFormat::BackgroundBrush, QBrush(Qt::NoBrush));
    mergeTextFormat(format);
}

// --- creation and re-emission ---

IdeaNode *IdeaNode::addTextIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    return addIdea(IdeaNodeTypes::Text, parent, layer, position);
}

void IdeaNode::appendTextCreationOps(QVector<NodeOp *> &ops)
{
    // Uses text() and not m_text, so that edits made in the document are part of the recreated
    // idea.
    ops.append(new TextNodeTextOp(this, text()));
    ops.append(new TextNodePhrasePathOp(this, m_phrasePath));
}

// Sends the current body again without changing it. The mask is returned even if nobody listens,
// so the caller can still collect it.
int IdeaNode::emitTextChanged()
{
    if (isListenedTo())
        emit textChanged(text());
    return TextContentMask;
}

int IdeaNode::emitPhrasePathChanged()
{
    if (isListenedTo())
        emit phrasePathChanged(m_phrasePath);
    return TextContentMask;
}

// --- the patch operation ---

TextNodeTextPatchOp::TextNodeTextPatchOp(IdeaNode *idea, const QString &redoPatch,
                                         const QString &undoPatch, const Cursor &before,
                                         const Cursor &after)
    : NodeOp(idea, NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations",
                                                       "change text")),
             true)
    , m_redoPatch(redoPatch)
    , m_undoPatch(undoPatch)
    , m_before(before)
    , m_after(after)
    , m_created(QTime::currentTime())
{
}

QString TextNodeTextPatchOp::actionText() const
{
    return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "change text"));
}

// Replays the edit on the idea's document, which is created if it does not exist yet. The cursor
// is set after the patch because its position refers to the patched text. A cursor-only operation
// skips the patch and just moves the cursor.
void TextNodeTextPatchOp::redo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    if (!idea)
        return;
    UIUtil::TextDocumentRC *document = idea->textDocument();
    if (!m_redoPatch.isEmpty())
        document->patchHtml(m_redoPatch);
    document->onCursorChanged(false, m_after.position, m_after.anchor);
}

void TextNodeTextPatchOp::undo_p(Node *node)
{
    IdeaNode *idea = IdeaNode::castFromNode(node);
    if (!idea)
        return;
    UIUtil::TextDocumentRC *document = idea->textDocument();
    if (!m_undoPatch.isEmpty())
        document->patchHtml(m_undoPatch);
    document->onCursorChanged(true, m_before.position, m_before.anchor);
}

// Decides whether the newer operation is absorbed into this one. Returning true makes the undo
// stack drop the newer one, so everything needed from it has to be copied first.
bool TextNodeTextPatchOp::mergeWith(const QUndoCommand *other)
{
    if (NodeOp::mergeWith(other))
        return true;
    const auto *next = dynamic_cast<const TextNodeTextPatchOp *>(other);
    if (!next || next->nodeId() != nodeId())
        return false;

    if (isCursorOnly()) {
        if (!next->isCursorOnly()) {
            // The last reported cursor becomes the place undo returns to. With a report at 5
            // followed by typing one letter, the joined step has 5 before and 6 after.
            if (!m_before.isSet())
                m_before = m_after;
            m_redoPatch = next->m_redoPatch;
            m_undoPatch = next->m_undoPatch;
            m_after = next->m_after;
        } else if (next->m_before.isSet()) {
            m_before = next->m_before;
        } else {
            m_after = next->m_after;
        }
        return true;
    }
    if (next->isCursorOnly()) {
        // A report right after the edit changes nothing; a later one only while the cursor
        // has not moved away.
        if (!next->m_before.isSet() && next->m_before.anchor == -1)
            return true;
        // An edit that ended at 6 absorbs a report of 6. A report of 20 stays separate, and the
        // next edit joins that one, so typing in another place starts a new undo step.
        return next->m_before.position == m_after.position;
    }

    // Two edits: one step while the second comes within five seconds of the run's start.
    if (m_created.secsTo(next->m_created) > 5)
        return false;
    const IdeaNode *idea = IdeaNode::castFromNode(node());
    if (!idea)
        return false;
    // The body already contains both edits, so the state before them is reached by undoing the
    // newer one first and then this one. For a, ab, abc the walk goes from abc over ab to a, and
    // the new pair leads between a and abc. If a patch does not apply, this operation is left
    // untouched and both steps stay.
    const QString current = idea->text();
    QString before = current;
    if (!applyPatchText(next->m_undoPatch, before) || !applyPatchText(m_undoPatch, before))
        return false;
    const QPair<QString, QString> patches = UIUtil::makeHtmlPatchPair(before, current);
    m_redoPatch = patches.first;
    m_undoPatch = patches.second;
    // m_before and m_created stay those of the first edit: undo returns to where the run began,
    // and the five seconds are not extended by each merge.
    m_after = next->m_after;
    return true;
}

} // namespace Document
} // namespace Orvan
