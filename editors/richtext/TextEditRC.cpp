/*
 * Adds pictures, links, notes and a shared document to the rich-text editor. Pasted and dropped
 * content arrives in insertFromMimeData(), which sorts it into URLs, pictures and ordinary text.
 * Pictures are stored in the resource container while the text holds only their names, which
 * loadResource() resolves when the document asks for them. A note is an image whose name carries
 * the note's text, so it is drawn with a common icon and needs no stored picture. With a shared
 * document, the focused editor reports its cursor and text changes, and incoming cursor positions
 * are applied to the editor's own cursor.
 */
#include "editors/richtext/TextEditRC.h"

#include "core/FileUtils.h"
#include "editors/EditorsLogging.h"
#include "editors/richtext/TextCharacters.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "richtext/HtmlFragments.h"
#include "richtext/ResourceContainer.h"
#include "richtext/SharedTextDocument.h"
#include "richtext/TextForms.h"
#include "widgets/controls/ParagraphStructureHighlighter.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMimeData>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

namespace Orvan {
namespace TextEditUI {

namespace {

const QLatin1String notePrefix("Note.");
const QLatin1String noteSuffix(".png");

// The image name a URL was made from: QTextDocument turns an image's name into a URL, which
// splits a note text holding "?", "#" or "/" into query, fragment and path elements.
QString nameOfResourceUrl(const QUrl &url)
{
    // For the name a/b?c#d the path is a/b, the query c and the fragment d; joined with their
    // signs they give the name again.
    QString name = url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        name += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
    if (url.hasFragment())
        name += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
    return name;
}

bool isNoteName(const QString &name)
{
    return !TextEditRC::noteTextFromResourceName(name).isEmpty();
}

} // namespace

TextEditRC::TextEditRC(Orvan::SpellCheckerLib::SpellChecker *checker, QWidget *parent,
                       Orvan::UIUtil::ResourceContainer *resources)
    : TextEdit(checker, parent)
    , m_resources(resources)
{
    connect(this, &QTextEdit::textChanged, this, &TextEditRC::updateWordCount);
    connect(this, &QTextEdit::textChanged, this, &TextEditRC::updateToolTips);
    // Moves over links and notes set the tool tip; they reach the viewport.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The overload without arguments reports this editor's cursor; the one with three arguments,
    // connected in setSharedDocument(), receives positions from the shared document.
    connect(this, &QTextEdit::cursorPositionChanged, this, qOverload<>(&TextEditRC::onCursorChanged));
    connect(this, &QTextEdit::textChanged, this, &TextEditRC::onTextChanged);
}

TextEditRC::~TextEditRC() = default;

// --- notes

QString TextEditRC::noteResourceName(const QString &text)
{
    // The text Milk becomes Note.Milk.png. noteTextFromResourceName() undoes exactly this, so the
    // two must change together.
    return notePrefix + Orvan::UIUtil::escapeHtml(text) + noteSuffix;
}

QString TextEditRC::noteTextFromResourceName(const QString &name)
{
    if (!name.startsWith(notePrefix) || !name.endsWith(noteSuffix))
        return QString();
    // For Note.Milk.png this is 13 - 5 - 4 = 4. In Note.png the prefix and the suffix share the
    // dot, so both tests above pass, but the length is 8 - 5 - 4 = -1 and the name is refused. An
    // empty note, with length 0, does not count either.
    const int length = name.length() - notePrefix.size() - noteSuffix.size();
    if (length <= 0)
        return QString();
    return Orvan::UIUtil::unescapeHtml(name.mid(notePrefix.size(), length));
}

QString TextEditRC::askNoteText(const QString &text, bool *ok)
{
    return QInputDialog::getText(nullptr, tr("Edit Note"), tr("Note:"), QLineEdit::Normal, text, ok);
}

QString TextEditRC::editNoteText(const QString &text)
{
    bool ok = false;
    const QString entered = askNoteText(text, &ok);
    // Cancelling gives back the old text, while confirming an empty field gives an empty one.
    return ok ? entered : text;
}

void TextEditRC::insertNoteHere(const QString &text, QTextCursor cursor)
{
    if (!m_resources || isReadOnly())
        return;
    Orvan::UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    QTextImageFormat format;
    format.setName(noteResourceName(text));
    cursor.insertImage(format);
}

void TextEditRC::insertNoteAt(const QString &text, QTextCursor cursor)
{
    insertNoteHere(text, cursor);
}

void TextEditRC::insertNoteAt(const QString &text, const QPoint &pos)
{
    insertNoteAt(text, cursorForPosition(pos));
}

void TextEditRC::insertNote(const QString &text)
{
    insertNoteAt(text, textCursor());
}

void TextEditRC::askAndInsertNoteAt(QTextCursor cursor)
{
    // The check comes before the question, so that nobody types a note that insertNoteHere() would
    // then drop.
    if (!m_resources || isReadOnly())
        return;
    bool ok = false;
    const QString text = askNoteText(QString(), &ok);
    if (ok && !text.isEmpty())
        insertNoteHere(text, cursor);
}

void TextEditRC::askAndInsertNoteAt(const QPoint &pos)
{
    askAndInsertNoteAt(cursorForPosition(pos));
}

void TextEditRC::askAndInsertNote()
{
    askAndInsertNoteAt(textCursor());
}

void TextEditRC::handleInsertNoteClicked()
{
    bool ok = false;
    const QString text = askNoteText(QString(), &ok);
    if (ok && !text.isEmpty())
        insertNoteAt(text, m_clickCursor);
}

void TextEditRC::editNoteClicked()
{
}

// --- pictures and URLs

void TextEditRC::insertImageHere(const QImage &image, QTextCursor cursor, const QString &name)
{
    if (!m_resources || isReadOnly())
        return;
    if (image.isNull()) {
        qCWarning(lcEditors, "A picture without content is not inserted.");
        return;
    }
    Orvan::UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    QTextImageFormat format;
    // The text refers to the name addImage() returns, not to the one proposed. The container gets
    // the image in full size and only the display is limited: a picture 2000 wide in an editor 800
    // wide is shown at 800, one of 300 stays at 300.
    format.setName(m_resources->addImage(freeImageName(m_resources, name), image));
    // Only the width: the height follows it, so the picture keeps its proportions.
    format.setWidth(qMin(image.width(), width()));
    cursor.insertImage(format);
}

QString TextEditRC::freeImageName(Orvan::UIUtil::ResourceContainer *resources, const QString &base)
{
    const QString stem = base.isEmpty() ? tr("image") : base;
    // If "image" and "image (1)" are taken, the result is "image (2)". Without a container the
    // stem is returned as it is.
    QString candidate = stem;
    for (int n = 1; resources && resources->hasImage(candidate); ++n)
        candidate = stem + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

void TextEditRC::insertImageAt(const QImage &image, QTextCursor cursor, const QString &name)
{
    insertImageHere(image, cursor, name);
}

void TextEditRC::insertImageAt(const QImage &image, const QPoint &pos, const QString &name)
{
    insertImageHere(image, cursorForPosition(pos), name);
}

void TextEditRC::insertImage(const QImage &image, const QString &name)
{
    insertImageHere(image, textCursor(), name);
}

void TextEditRC::insertLinkAt(const QUrl &url, QTextCursor cursor)
{
    Orvan::UIUtil::AnchorTag tag;
    tag.setHref(url);
    tag.setText(url.toString());
    // The space lies outside the anchor, so text typed after it does not become part of the link.
    cursor.insertHtml(tag.toString() + QLatin1String("&nbsp;"));
}

void TextEditRC::insertUrlAt(const QUrl &url, QTextCursor cursor)
{
    // The path is empty for a web URL, which therefore ends as a link, as does a local file that
    // QImage cannot read as a picture.
    const QString path = url.toLocalFile();
    if (Orvan::Util::isReadableFile(path)) {
        const QImage image(path);
        if (!image.isNull()) {
            insertImageAt(image, cursor, QFileInfo(path).baseName());
            return;
        }
    }
    insertLinkAt(url, cursor);
}

void TextEditRC::insertUrlAt(const QUrl &url, const QPoint &pos)
{
    insertUrlAt(url, cursorForPosition(pos));
}

void TextEditRC::insertUrl(const QUrl &url)
{
    insertUrlAt(url, textCursor());
}

void TextEditRC::insertUrls(const QList<QUrl> &urls)
{
    // The editor's own cursor moves behind each insertion, so the URLs keep their order.
    for (const QUrl &url : urls)
        insertUrl(url);
}

void TextEditRC::insertUrls(const QStringList &urls)
{
    QList<QUrl> list;
    for (const QString &text : urls)
        list.append(QUrl(text, QUrl::TolerantMode));
    insertUrls(list);
}

bool TextEditRC::canInsertFromMimeData(const QMimeData *source) const
{
    if (!source || isReadOnly())
        return false;
    // These are the kinds insertFromMimeData() handles itself, so the two must agree; QTextEdit
    // alone would refuse a bare bitmap.
    if (source->hasUrls() || source->hasImage() || source->hasHtml())
        return true;
    return TextEdit::canInsertFromMimeData(source);
}

void TextEditRC::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    // The order matters because one copy can offer several forms at once. HTML comes before the
    // bitmap since its picture can bring a title along. HTML without a picture falls through to
    // the bitmap, if there is one, and otherwise to the base class.
    if (source->hasUrls()) {
        insertUrls(source->urls());
        return;
    }
    if (source->hasHtml() && insertPictureFromHtml(source->html()))
        return;
    if (source->hasImage()) {
        const QImage image = source->imageData().value<QImage>();
        if (!image.isNull()) {
            insertImage(image, QString());
            return;
        }
    }
    TextEdit::insertFromMimeData(source);
}

bool TextEditRC::insertPictureFromHtml(const QString &html)
{
    // A picture that comes with its content wins over one that is only named by a URL.
    const Orvan::UIUtil::ClipboardImage picture = Orvan::UIUtil::imageFromClipboardHtml(html);
    if (!picture.image.isNull()) {
        insertImage(picture.image, picture.title);
        return true;
    }
    const Orvan::UIUtil::ClipboardImageLink link = Orvan::UIUtil::imageUrlFromClipboardHtml(html);
    if (link.url.isEmpty())
        return false;
    // HTML can name any file on this computer: a picture is read only from a URL list the
    // user handed over, and a local one named here stays a link.
    if (link.url.isLocalFile() || link.url.isRelative())
        insertLinkAt(link.url, textCursor());
    else
        insertUrl(link.url);
    // True also when only a link was inserted, so that the caller does not insert the same content
    // a second time.
    return true;
}

QVariant TextEditRC::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource) {
        // The name may have been resolved against a base URL, which puts folders in front of it,
        // so the last path element is tried as well: /docs/Note.Milk.png gives Note.Milk.png.
        const QString fileName = name.path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
        if (isNoteName(nameOfResourceUrl(name)) || isNoteName(fileName)) {
            const QPixmap note = Orvan::IconDB::PixmapDatabaseImpl::Instance()->pixmap(QStringLiteral("note"));
            if (note.isNull())
                return note;
            // The icon is as many pixels high as the font has points, 12 for 12 pt. The lower
            // limit of 1 below is needed because a font sized in pixels answers -1.
            const int height = int(currentFont().resolve(defaultFont()).pointSizeF());
            return note.scaledToHeight(qMax(1, height), Qt::FastTransformation);
        }
    }
    const QString key = name.toString();
    // The container is asked first; what it does not hold is left to the base class.
    if (m_resources && m_resources->hasResource(type, key))
        return m_resources->resource(type, key);
    return TextEdit::loadResource(type, name);
}

// --- default hooks

QString TextEditRC::anchorToolTip(const QString &href)
{
    return href;
}

bool TextEditRC::canChangeBackgroundColor()
{
    // This matches changeBackgroundColor(), which does nothing here; an override that answers true
    // needs an override of the other too.
    return false;
}

void TextEditRC::changeBackgroundColor(const QColor &colour)
{
    Q_UNUSED(colour)
}

Orvan::UIUtil::ImgTag TextEditRC::editImageTag(Orvan::UIUtil::ImgTag tag)
{
    return tag;
}

Orvan::UIUtil::AnchorTag TextEditRC::editAnchorTag(Orvan::UIUtil::AnchorTag tag)
{
    return tag;
}

bool TextEditRC::canEditImages()
{
    return false;
}

bool TextEditRC::canEditHyperlinks()
{
    return false;
}

bool TextEditRC::canInsertNotes()
{
    return true;
}

// --- word count, highlighter

void TextEditRC::updateWordCount()
{
    // Each count goes through the whole text, so it is made only while the count is enabled.
    if (!m_wordCountEnabled)
        return;
    const int count = Orvan::UIUtil::SharedTextDocument::countWords(toPlainText());
    if (count == m_wordCount)
        return;
    m_wordCount = count;
    emit wordCountChanged(count);
}

void TextEditRC::setWordCountEnabled(bool on)
{
    if (on == m_wordCountEnabled)
        return;
    m_wordCountEnabled = on;
    // Switching on counts at once. Switching off keeps the last count, as the call then returns
    // early.
    updateWordCount();
}

void TextEditRC::updateToolTips()
{
}

void TextEditRC::setEnableParagraphStructureHighlighter(bool on)
{
    // The highlighter is made when it is first switched on and is only disabled afterwards, so it
    // keeps its style and colours.
    if (on && !m_paragraphHighlighter)
        m_paragraphHighlighter = new Orvan::UIUtil::ParagraphStructureHighlighter(this);
    if (m_paragraphHighlighter)
        m_paragraphHighlighter->setEnabled(on);
}

bool TextEditRC::paragraphStructureHighlighterEnabled()
{
    return m_paragraphHighlighter && m_paragraphHighlighter->enabled();
}

void TextEditRC::setParagraphStructureHighlighterStyle(int style)
{
    // This takes effect only once the highlighter exists; a style or colour given before it is
    // first enabled is not remembered.
    if (m_paragraphHighlighter)
        m_paragraphHighlighter->setStyle(style);
}

void TextEditRC::setParagraphStructureHighlighterElementColor(int index, const QColor &colour)
{
    if (m_paragraphHighlighter)
        m_paragraphHighlighter->setElementColor(index, colour);
}

// --- shared document

void TextEditRC::setSharedDocument(Orvan::UIUtil::SharedTextDocument *document)
{
    if (!document)
        return;
    setDocument(document);
    // Without this the previous document would go on moving the cursor of an editor that no longer
    // shows it.
    if (m_sharedDocument) {
        disconnect(m_sharedDocument, &Orvan::UIUtil::SharedTextDocument::cursorChanged, this,
                   qOverload<bool, int, int>(&TextEditRC::onCursorChanged));
        disconnect(this, &TextEditRC::cursorChanged, m_sharedDocument,
                   &Orvan::UIUtil::SharedTextDocument::onCursorChanged);
    }
    m_sharedDocument = document;
    connect(document, &Orvan::UIUtil::SharedTextDocument::cursorChanged, this,
            qOverload<bool, int, int>(&TextEditRC::onCursorChanged), Qt::UniqueConnection);
    connect(this, &TextEditRC::cursorChanged, document, &Orvan::UIUtil::SharedTextDocument::onCursorChanged,
            Qt::UniqueConnection);
    rebindSpellHighlighter();
}

Orvan::UIUtil::SharedTextDocument *TextEditRC::sharedDocument() const
{
    return m_sharedDocument.data();
}

void TextEditRC::reportCursor(bool beforeKey)
{
    // Only the focused editor reports. If an editor that merely follows reported too, it would
    // send each position it received back again.
    if (!m_sharedDocument || !hasFocus())
        return;
    const QTextCursor cursor = textCursor();
    m_sharedDocument->onCursorChanged(beforeKey, cursor.position(), cursor.anchor());
}

void TextEditRC::onCursorChanged()
{
    reportCursor(false);
}

void TextEditRC::onCursorChanged(bool beforeKey, int position, int anchor)
{
    Q_UNUSED(beforeKey)
    QTextCursor cursor = textCursor();
    // A position that is already current ends here, so an editor's own report coming back changes
    // nothing.
    if (position == cursor.position() && anchor == cursor.anchor())
        return;
    // The positions come from another editor's copy of the text: kept inside this one.
    const int last = qMax(0, document()->characterCount() - 1);
    // For the text abc characterCount() is 4, as it includes the final separator, so the last
    // position is 3, just behind the c.
    position = qBound(0, position, last);
    anchor = qBound(0, anchor, last);
    if (anchor == position) {
        cursor.setPosition(position);
    } else {
        // The anchor is set first and the position then moved away from it, which keeps the
        // direction: anchor 8 and position 3 select backwards.
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextEditRC::onTextChanged()
{
    // As in reportCursor(), a change made while the focus is elsewhere is not passed on.
    if (m_sharedDocument && hasFocus())
        m_sharedDocument->onContentsChanged();
}

} // namespace TextEditUI
} // namespace Orvan
