#include "richtext/SharedTextDocument.h"

#include "richtext/DiffMatchPatch.h"
#include "richtext/RichTextLogging.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace Orvan {
namespace UIUtil {

namespace {

// Makes an empty `to` hold what `from` holds, as setHtml(from->toHtml()) would but without
// writing and parsing the HTML (several times the copy's cost): the blocks, frames and tables
// with every format and the images already loaded, the whole text's frame format (its
// background) and the title. Like setHtml it leaves no step to undo. Answers false, having
// done nothing, where the HTML's way is kept: a `to` that holds text, or an empty `from`
// (whose lone paragraph's format only the HTML carries over).
bool copyIntoEmpty(const QTextDocument *from, QTextDocument *to)
{
    if (!to->isEmpty() || from->isEmpty())
        return false;
    const bool undoRedo = to->isUndoRedoEnabled();
    to->setUndoRedoEnabled(false);
    to->clear();
    to->rootFrame()->setFrameFormat(from->rootFrame()->frameFormat());
    to->setMetaInformation(QTextDocument::DocumentTitle, from->metaInformation(QTextDocument::DocumentTitle));
    QTextCursor cursor(to);
    cursor.insertFragment(QTextDocumentFragment(from));
    to->setUndoRedoEnabled(undoRedo);
    return true;
}

// The HTML of a new, empty document: it varies with the default font alone, and every editor
// of the text view makes a document, so it is written once per font.
QString emptyDocumentHtml(const QTextDocument &document)
{
    thread_local QString fontKey;
    thread_local QString html;
    const QString key = document.defaultFont().key();
    if (html.isEmpty() || key != fontKey) {
        html = document.toHtml();
        fontKey = key;
    }
    return html;
}

} // namespace

SharedTextDocument::SharedTextDocument(QObject *parent) : QTextDocument(parent)
{
    m_html = emptyDocumentHtml(*this);
    connect(this, &QTextDocument::contentsChanged, this, &SharedTextDocument::onContentsChanged);
}

void SharedTextDocument::onContentsChanged()
{
    const QString h = toHtml();
    if (h == m_html)
        return;
    const QPair<QString, QString> patches = makeHtmlPatchPair(m_html, h);
    if (!patches.first.isEmpty() || !patches.second.isEmpty()) {
        // Stored before announcing, so that the echo from a linked document stops here.
        m_html = h;
        emit htmlChanged(h);
        emit htmlPatched(patches.first, patches.second);
    }
    updateWordCount();
}

int SharedTextDocument::countWords(const QString &text)
{
    // A word counts once, at its last character: a letter, digit, mark or '_' that no such
    // character follows. Walked by hand: every title read is counted, and a regular
    // expression costs several times the walk.
    const auto isWordCharacter = [](QChar c) {
        return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
    };
    int count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool word = isWordCharacter(c);
        if (inWord && !word)
            ++count;
        inWord = word;
    }
    return inWord ? count + 1 : count;
}

void SharedTextDocument::updateWordCount()
{
    m_wordCount = countWords(toPlainText());
}

void SharedTextDocument::patchHtml(const QString &patch)
{
    if (patch.isEmpty())
        return;

    // Patch texts come from makeHtmlPatchPair, but a malformed one must not unwind through
    // the undo stack: it is reported and ignored.
    diff_match_patch dmp;
    QList<Patch> patches;
    QPair<QString, QVector<bool>> result;
    try {
        patches = dmp.patch_fromText(patch);
        if (patches.isEmpty())
            return;
        emit prepareHtmlChanged();
        result = dmp.patch_apply(patches, m_html);
    } catch (const QString &error) {
        qCWarning(lcRichText) << "SharedTextDocument::patchHTML Patch not applied:" << error;
        return;
    } catch (const char *error) {
        qCWarning(lcRichText) << "SharedTextDocument::patchHTML Patch not applied:" << error;
        return;
    }

    if (result.second.contains(false))
        qCWarning(lcRichText) << "SharedTextDocument::patchHTML Failed to apply all patches";
    if (result.first == toHtml())
        return;
    m_html = toHtml();
    setHtml(result.first);
}

void SharedTextDocument::onOtherHtmlChanged(const QString &html)
{
    if (html == m_html)
        return;
    const bool before = m_before;
    const int pos = m_pos;
    const int anchor = m_anchor;
    setHtml(html);
    // Editors report cursor moves while the content is replaced; the shared cursor stays put.
    if (before != m_before || pos != m_pos || anchor != m_anchor) {
        m_before = before;
        m_pos = pos;
        m_anchor = anchor;
        emit cursorChanged(before, pos, anchor);
    }
}

void SharedTextDocument::onCursorChanged(bool before, int pos, int anchor)
{
    if (before == m_before && pos == m_pos && anchor == m_anchor)
        return;
    m_before = before;
    m_pos = pos;
    m_anchor = anchor;
    emit cursorChanged(before, pos, anchor);
}

void SharedTextDocument::linkTo(SharedTextDocument *other, bool takeOthersContent)
{
    if (!other)
        return;

    // Neither document may announce the hand-over: the receiver keeps its stored HTML.
    const bool wasBlocked = blockSignals(true);
    const bool otherWasBlocked = other->blockSignals(true);
    SharedTextDocument *from = takeOthersContent ? other : this;
    SharedTextDocument *to = takeOthersContent ? this : other;
    if (!copyIntoEmpty(from, to))
        to->setHtml(from->toHtml());
    to->onCursorChanged(true, from->m_pos, from->m_anchor);
    other->blockSignals(otherWasBlocked);
    blockSignals(wasBlocked);

    connect(this, &SharedTextDocument::htmlChanged, other, &SharedTextDocument::onOtherHtmlChanged,
            Qt::UniqueConnection);
    connect(other, &SharedTextDocument::htmlChanged, this, &SharedTextDocument::onOtherHtmlChanged,
            Qt::UniqueConnection);
    connect(this, &SharedTextDocument::cursorChanged, other, &SharedTextDocument::onCursorChanged,
            Qt::UniqueConnection);
    connect(other, &SharedTextDocument::cursorChanged, this, &SharedTextDocument::onCursorChanged,
            Qt::UniqueConnection);
}

} // namespace UIUtil
} // namespace Orvan
