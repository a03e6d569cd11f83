/*
 * Extends the rich-text editor with a cache of the formatting at the cursor or across the
 * selection. Cursor, selection, text and format signals all lead to updateEditCache(), which
 * rebuilds the cache from the document and then announces the values that changed. The formatting
 * commands edit through a text cursor or the current character format, so their results return to
 * the cache by the same signals. Key, focus, resize and text events behave differently according
 * to flags the owner sets, for editors that stand in a column or grow with their text.
 */
#include "editors/richtext/TextEdit.h"

#include "framework/managers/MetaConnect.h"
#include "framework/views/SpeechTextEditIF.h"
#include "framework/views/SpellTextEditIF.h"
#include "richtext/FormatTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>
#include <QVector>

namespace Orvan {
namespace TextEditUI {

namespace {

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

int boldOf(const QFont &font)
{
    // Above Medium: DemiBold and heavier count as bold.
    return font.weight() > QFont::Medium ? 1 : 0;
}

int italicOf(const QFont &font)
{
    // Oblique counts as italic too.
    return font.style() != QFont::StyleNormal ? 1 : 0;
}

int listStyleOf(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    return list ? int(list->format().style()) : 0;
}

// The font a character shows: what its format leaves unset comes from the document's
// default font, so that text typed with the default formatting and text set explicitly to
// the same font compare equal, and a size set without a family still counts.
QFont shownFont(const QTextCharFormat &format, const QFont &defaultFont)
{
    // resolve() keeps what the format sets and fills the rest from the default: a format that sets
    // only 14 pt, over a serif default of 10 pt, shows as serif 14 pt.
    QFont font = format.font().resolve(defaultFont);
    // HTML names the family twice (family and family list); only the family counts here.
    font.setFamilies(QStringList());
    return font;
}

} // namespace

TextEdit::TextEdit(Orvan::SpellCheckerLib::SpellChecker *checker, QWidget *parent)
    : QTextEdit(parent)
{
    const QFont font = defaultFont();
    m_font = font;
    m_fontFamily = Orvan::UIUtil::fontFamily(font);
    m_fontSize = font.pointSize();
    m_bold = boldOf(font);
    m_italic = italicOf(font);
    m_underline = font.underline() ? 1 : 0;

    connect(this, &QTextEdit::cursorPositionChanged, this, &TextEdit::updateEditCache);
    connect(this, &QTextEdit::selectionChanged, this, &TextEdit::updateEditCache);
    connect(this, &QTextEdit::textChanged, this, &TextEdit::updateEditCache);
    // A new text (setHtml) can change the typing format without moving the cursor.
    connect(this, &QTextEdit::currentCharFormatChanged, this, &TextEdit::updateEditCache);
    // The signal with a flag is this class's own. Naming QTextEdit here picks the one without
    // arguments, which handleSelectionChanged() turns into the other.
    connect(this, &QTextEdit::selectionChanged, this, &TextEdit::handleSelectionChanged);
    connect(this, &QTextEdit::textChanged, this, &TextEdit::handleTextChanged);

    // Nobody outside can have connected yet, so an owner reads the starting values through the
    // getters.
    updateEditCache();

    // The adapter is held in a QPointer and may be null, so each use of it checks first.
    m_spellAdapter = Orvan::SpellCheckerLib::SpellTextEditIF::create(this, checker, this);
}

TextEdit::~TextEdit() = default;

// --- hooks

bool TextEdit::canInsertMimeData(const QMimeData *source) const
{
    // The decision lies with canInsertFromMimeData(), so an editor that overrides it, as
    // TextEditRC does, has its own rules applied here and in canPaste().
    return source ? canInsertFromMimeData(source) : false;
}

bool TextEdit::canPaste() const
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && canInsertFromMimeData(data);
}

void TextEdit::pasteFromClipboard()
{
    if (const QMimeData *data = QApplication::clipboard()->mimeData())
        insertFromMimeData(data);
}

void TextEdit::pastePlainText()
{
    // This goes past insertFromMimeData(), so a URL or a picture on the clipboard is not turned
    // into a link or an image; only its text, if it has one, goes in.
    if (const QMimeData *data = QApplication::clipboard()->mimeData())
        insertPlainText(data->text());
}

bool TextEdit::isUndoAvailable() const
{
    return document() ? document()->isUndoAvailable() : false;
}

bool TextEdit::isRedoAvailable() const
{
    return document() ? document()->isRedoAvailable() : false;
}

void TextEdit::selectMisspelledWordAt(const QPoint &pos)
{
    // An existing selection stays, so that Cut and Copy in the menu still act on it.
    if (textCursor().hasSelection())
        return;
    // This cursor is a copy; the visible selection changes only once the word has proved to be
    // misspelled.
    QTextCursor word = cursorForPosition(pos);
    word.select(QTextCursor::WordUnderCursor);
    const QString text = word.selectedText();
    if (text.isEmpty() || !m_spellAdapter || !m_spellAdapter->isMisspelled(text))
        return;
    setTextCursor(word);
}

void TextEdit::addContextMenuActions(QMenu *menu, const QPoint &pos)
{
    if (m_spellAdapter)
        m_spellAdapter->addSpellMenuActions(menu, pos);
    if (m_contextMenuEntries.isEmpty())
        return;
    menu->addSeparator();
    for (const ContextMenuEntry &entry : qAsConst(m_contextMenuEntries)) {
        // The receiver is a QPointer: an entry whose object has been destroyed since it was
        // registered is left out of the menu.
        if (!entry.receiver)
            continue;
        QAction *action = menu->addAction(entry.text);
        action->setShortcut(QKeySequence());
        // The slot is known only by its signature text, so it is connected by name, anew for each
        // menu.
        Orvan::OrvanBase::connectByName(action, "triggered()", entry.receiver, entry.member.constData());
    }
}

void TextEdit::addContextMenuAction(const QString &text, QObject *receiver, const char *member)
{
    // QByteArray copies the signature, so the caller's string need not outlive this call.
    m_contextMenuEntries.append({text, receiver, QByteArray(member)});
}

// --- plain operations

int TextEdit::currentListStyle() const
{
    const QTextList *list = textCursor().currentList();
    return list ? int(list->format().style()) : 0;
}

int TextEdit::currentVerticalAlignment() const
{
    return int(currentCharFormat().verticalAlignment());
}

int TextEdit::cursorPosition() const
{
    return textCursor().position();
}

void TextEdit::setCursorPosition(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

QFont TextEdit::defaultFont() const
{
    return document() ? document()->defaultFont() : QFont();
}

void TextEdit::setDefaultFont(const QFont &font)
{
    if (document())
        document()->setDefaultFont(font);
}

void TextEdit::removeSelectedText()
{
    textCursor().removeSelectedText();
}

void TextEdit::setListStyle(int style)
{
    QTextCursor cursor = textCursor();
    if (style != 0) {
        // The edit block makes the format change and the new list a single undo step.
        cursor.beginEditBlock();
        QTextListFormat listFormat;
        if (QTextList *list = cursor.currentList()) {
            listFormat = list->format();
        } else {
            // The paragraph's indent moves into the list. Qt adds the two when it lays out the
            // text, so a paragraph at indent 2 gets a list at 3 and its own indent becomes 0;
            // keeping the 2 would push it to 5.
            QTextBlockFormat blockFormat = cursor.blockFormat();
            listFormat.setIndent(blockFormat.indent() + 1);
            blockFormat.setIndent(0);
            cursor.setBlockFormat(blockFormat);
        }
        listFormat.setStyle(QTextListFormat::Style(style));
        // This makes a new list for the paragraph at the cursor or those in the selection. Other
        // items of an earlier list stay in that list with their old style.
        cursor.createList(listFormat);
        cursor.endEditBlock();
        return;
    }
    QTextList *list = cursor.currentList();
    if (!list)
        return;
    cursor.beginEditBlock();
    QTextListFormat listFormat = list->format();
    // This takes back the extra level added when the list was made. QTextList::remove() adds the
    // list's indent to the paragraph it releases, so a list at 3 goes to 2 and its items, at 0,
    // end at 2, where they began. The whole list is dissolved, not just the selected items.
    listFormat.setIndent(listFormat.indent() - 1);
    list->setFormat(listFormat);
    // Last item first: removing an item renumbers those after it.
    for (int i = list->count() - 1; i >= 0; --i)
        list->remove(list->item(i));
    cursor.endEditBlock();
}

void TextEdit::clearListStyle()
{
    setListStyle(0);
}

void TextEdit::setVerticalAlignment(int alignment)
{
    // The format carries the alignment alone, so merging it leaves font, colour and link as they
    // are.
    QTextCharFormat format;
    format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(alignment));
    mergeCurrentCharFormat(format);
}

void TextEdit::setBaseStyle(const QFont &font, const QColor &colour)
{
    // The style is only stored. Nothing in the text changes until resetBaseStyle(), which in turn
    // does nothing before a style has been given here.
    m_baseFont = font;
    m_baseColor = colour;
    m_hasBaseStyle = true;
}

void TextEdit::setReportReturn(bool on)
{
    m_reportReturn = on;
}

void TextEdit::setReportArrowAtEdges(bool on)
{
    m_reportArrowAtEdges = on;
}

void TextEdit::setAutoFitHeight(bool on)
{
    m_autoFitHeight = on;
}

void TextEdit::fitHeightToContents()
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    // The width must come first, since the height depends on where the lines wrap. Each call
    // replaces the earlier minimum, so the editor can shrink again when text is removed, and a
    // layout may still make it taller.
    doc->setTextWidth(viewport()->width());
    setMinimumHeight(doc->size().toSize().height());
    updateGeometry();
}

void TextEdit::placeCursorAtEdge(int column, bool bottom)
{
    setFocus(Qt::OtherFocusReason);
    if (column < 0)
        return;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    if (bottom) {
        // Going to the end and then to the start of the line finds the last line as displayed,
        // which may lie inside a wrapped paragraph. The column from columnNumber() is likewise
        // counted within the displayed line.
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::StartOfLine);
    } else {
        cursor.movePosition(QTextCursor::Start);
    }
    // A column past the line's end stops at the end instead of running into the next line.
    QTextCursor lineEnd = cursor;
    lineEnd.movePosition(QTextCursor::EndOfLine);
    // In a last line from 40 to 45, column 8 gives the smaller of 48 and 45, so the cursor lands
    // at 45.
    cursor.setPosition(qMin(cursor.position() + column, lineEnd.position()));
    setTextCursor(cursor);
}

Orvan::SpeechLib::SpeechTextEditIF *TextEdit::speechTextEdit()
{
    // A failed attempt, or an adapter destroyed in the meantime, leaves the pointer null, so the
    // next call tries again.
    if (!m_speechAdapter)
        m_speechAdapter = Orvan::SpeechLib::SpeechTextEditIF::create(this, this);
    return m_speechAdapter.data();
}

void TextEdit::rebindSpellHighlighter()
{
    if (m_spellAdapter)
        m_spellAdapter->handleTextDocumentChanged();
}

// --- edit cache

void TextEdit::seedEditCache(const QTextCharFormat &format)
{
    // All character values are overwritten here, which clears any mixed marks left by an earlier
    // selection. The list style belongs to paragraphs and is set by updateEditCache() instead.
    m_font = shownFont(format, defaultFont());
    m_fontFamily = Orvan::UIUtil::fontFamily(m_font);
    m_fontValid = true;
    m_fontSize = m_font.pointSize();
    m_bold = boldOf(m_font);
    m_italic = italicOf(m_font);
    m_underline = m_font.underline() ? 1 : 0;
    m_textColor = format.foreground().color();
    m_textColorValid = true;
    m_verticalAlignment = int(format.verticalAlignment());
}

void TextEdit::mergeIntoEditCache(const QTextCharFormat &format, const QFont &seedFont, const QColor &seedColor)
{
    // A value once marked as mixed stays so, because each test looks at the mark first. With sizes
    // 10, 12 and 10, the 12 turns the cached 10 into -1 and the last 10 leaves it there.
    const QFont font = shownFont(format, defaultFont());
    if (!m_fontFamily.isEmpty() && Orvan::UIUtil::fontFamily(font) != m_fontFamily)
        m_fontFamily.clear();
    if (m_fontSize != -1 && font.pointSize() != m_fontSize)
        m_fontSize = -1;
    if (m_bold != -1 && boldOf(font) != m_bold)
        m_bold = -1;
    if (m_italic != -1 && italicOf(font) != m_italic)
        m_italic = -1;
    if (m_underline != -1 && (font.underline() ? 1 : 0) != m_underline)
        m_underline = -1;
    // The font is compared as a whole with that of the first run: a differing size alone makes it
    // invalid, while the family can still be uniform.
    if (m_fontValid && font != seedFont) {
        m_font = QFont();
        m_fontValid = false;
    }
    if (m_textColorValid && format.foreground().color() != seedColor) {
        m_textColor = QColor();
        m_textColorValid = false;
    }
    if (m_verticalAlignment != -1 && int(format.verticalAlignment()) != m_verticalAlignment)
        m_verticalAlignment = -1;
}

void TextEdit::updateEditCache()
{
    // The old values are kept and the signals held back until the cache is complete, so a receiver
    // that calls the getters sees one consistent state. One edit can bring several calls here;
    // those that find nothing changed emit nothing.
    const QString oldFamily = m_fontFamily;
    const QFont oldFont = m_font;
    const bool oldFontValid = m_fontValid;
    const int oldSize = m_fontSize;
    const QColor oldColor = m_textColor;
    const bool oldColorValid = m_textColorValid;
    const int oldBold = m_bold;
    const int oldItalic = m_italic;
    const int oldUnderline = m_underline;
    const int oldAlignment = m_verticalAlignment;
    const int oldListStyle = m_listStyle;

    const QTextCursor cursor = textCursor();
    const QTextDocument *doc = document();
    if (!cursor.hasSelection() || !doc) {
        // Without a selection the typing format counts, including formatting that was chosen but
        // not yet used for any text.
        seedEditCache(currentCharFormat());
        m_listStyle = currentListStyle();
    } else {
        // Run by run: the characters of one fragment share their format. A paragraph
        // separator shows no text; only the list of its paragraph counts.
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        QVector<QTextCharFormat> formats;
        m_listStyle = listStyleOf(doc->findBlock(start));
        // A paragraph that starts just where the selection ends is not part of it: with an end of
        // 20, a block at 20 is left out.
        for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
             block = block.next()) {
            if (m_listStyle != -1 && listStyleOf(block) != m_listStyle)
                m_listStyle = -1;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Both ranges exclude their end. A selection from 5 to 10 takes a fragment at 8 of
                // length 4, since 8 < 10 and 12 > 5, but neither one that starts at 10 nor one
                // that ends at 5.
                if (fragment.isValid() && fragment.position() < end && fragment.position() + fragment.length() > start)
                    formats.append(fragment.charFormat());
            }
        }
        // The list is empty when the selection covers nothing but paragraph separators; an empty
        // format then shows the default font.
        seedEditCache(formats.isEmpty() ? QTextCharFormat() : formats.first());
        const QFont seedFont = m_font;
        const QColor seedColor = m_textColor;
        for (int i = 1; i < formats.size(); ++i)
            mergeIntoEditCache(formats.at(i), seedFont, seedColor);
    }

    if (m_fontFamily != oldFamily)
        emit editFontFamilyChanged(m_fontFamily);
    // The flag is compared as well, since a mixed font is reset to QFont(), which may equal the
    // old font.
    if (m_font != oldFont || m_fontValid != oldFontValid)
        emit editFontChanged(m_font, m_fontValid);
    if (m_fontSize != oldSize)
        emit editFontSizeChanged(m_fontSize);
    if (m_textColor != oldColor || m_textColorValid != oldColorValid)
        emit editTextColorChanged(m_textColor, m_textColorValid);
    if (m_bold != oldBold)
        emit editFontBoldChanged(m_bold);
    if (m_italic != oldItalic)
        emit editFontItalicChanged(m_italic);
    if (m_underline != oldUnderline)
        emit editFontUnderlineChanged(m_underline);
    if (m_verticalAlignment != oldAlignment)
        emit editVerticalAlignmentChanged(m_verticalAlignment);
    if (m_listStyle != oldListStyle)
        emit editTextListFormatChanged(m_listStyle);
}

// --- formatting slots

void TextEdit::applyHighlighterPenColor(const QColor &colour)
{
    QTextCursor cursor = textCursor();
    // Without this check the colour would go into the typing format and affect the text entered
    // next.
    if (cursor.selectedText().isEmpty())
        return;
    // Transparent works as the eraser: it removes the highlighting instead of painting over it.
    if (colour == QColor(Qt::transparent)) {
        unsetTextBackgroundColor();
        return;
    }
    setTextBackgroundColor(colour);
    cursor = textCursor();
    // The cursor goes to the far end whichever way the text was selected: an anchor at 9 and a
    // position at 4 give 9. This also drops the selection, which is needed because
    // setCurrentCharFormat() would otherwise apply the format below to the text just highlighted.
    cursor.setPosition(qMax(cursor.anchor(), cursor.position()));
    setTextCursor(cursor);
    // Text typed next is not highlighted.
    QTextCharFormat format = currentCharFormat();
    format.setBackground(QBrush(Qt::NoBrush));
    setCurrentCharFormat(format);
}

void TextEdit::unsetTextBackgroundColor()
{
    QTextCharFormat format;
    // Merging can overwrite a property but not remove one, so an empty brush is merged in to stand
    // for no background.
    format.setBackground(QBrush(Qt::NoBrush));
    mergeCurrentCharFormat(format);
}

void TextEdit::resetTextBackgroundColor()
{
    // The merge acts on the selection, so the whole text is selected for a moment, and the user's
    // cursor and selection are put back afterwards.
    const QTextCursor kept = textCursor();
    selectAll();
    unsetTextBackgroundColor();
    setTextCursor(kept);
}

void TextEdit::editPastePlainText()
{
    pastePlainText();
}

void TextEdit::resetBaseStyle()
{
    if (!m_hasBaseStyle)
        return;
    // The default font changes how text without a font of its own looks. The calls after it act on
    // the selection or, without one, on the typing format.
    setDefaultFont(m_baseFont);
    setCurrentFont(m_baseFont);
    setTextColor(m_baseColor);
    QTextCharFormat format;
    format.setFont(m_baseFont);
    format.setForeground(QBrush(m_baseColor, Qt::SolidPattern));
    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    // This replaces the format instead of merging into it, so a link or a background in the
    // selection or the typing format goes too.
    setCurrentCharFormat(format);
}

void TextEdit::emitReturnHit()
{
    emit returnHit();
}

void TextEdit::handleTextChanged()
{
    if (m_autoFitHeight)
        fitHeightToContents();
}

void TextEdit::handleSelectionChanged()
{
    emit selectionChanged(textCursor().hasSelection());
}

// --- events

bool TextEdit::isTypingInLink() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() && cursor.atBlockStart())
        return false;
    return currentCharFormat().isAnchor();
}

void TextEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // A chained editor holds a part of a longer text: a page is the column's, which gets the
    // key when it is left unhandled here.
    if (m_reportArrowAtEdges
        && (event->matches(QKeySequence::MoveToNextPage) || event->matches(QKeySequence::MoveToPreviousPage))) {
        event->ignore();
        return;
    }
    if (m_reportArrowAtEdges && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const bool up = key == Qt::Key_Up;
        const int column = textCursor().columnNumber();
        // A read-only editor reports the key wherever its cursor stands and does not return here,
        // so the base class still receives it and can scroll.
        if (isReadOnly()) {
            if (up)
                emit arrowUpHitAtTop(column);
            else
                emit arrowDownHitAtBottom(column);
        } else {
            // The move is tried on a copy: movePosition() returns false when there is no further
            // line that way, so the edge is found without moving the visible cursor.
            QTextCursor probe = textCursor();
            if (!probe.movePosition(up ? QTextCursor::Up : QTextCursor::Down)) {
                if (up)
                    emit arrowUpHitAtTop(column);
                else
                    emit arrowDownHitAtBottom(column);
                event->accept();
                return;
            }
        }
    }
    // The press is swallowed so that no line break enters the text; the report follows when the
    // key is released.
    if (m_reportReturn && isReturnKey(key)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TextEdit::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_reportReturn && isReturnKey(key)) {
        // The report waits for the event loop, so its receivers run after this key event is
        // finished. With the editor as context, the call is dropped if the editor is destroyed
        // first.
        QTimer::singleShot(0, this, &TextEdit::emitReturnHit);
        event->accept();
        return;
    }
    // Accepting the event ends it here, so it reaches neither the base class nor the parent
    // widgets.
    if (isTypingInLink() && !isArrowKey(key)) {
        event->accept();
        return;
    }
    QTextEdit::keyReleaseEvent(event);
}

void TextEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (m_autoFitHeight)
        fitHeightToContents();
}

void TextEdit::resizeEvent(QResizeEvent *event)
{
    // Only a new width wraps the lines differently. Answering height changes too would react to
    // the very minimum height that fitHeightToContents() sets.
    if (m_autoFitHeight && event->size().width() != event->oldSize().width())
        fitHeightToContents();
    QTextEdit::resizeEvent(event);
}

QMenu *TextEdit::createBaseContextMenu(const QPoint &pos)
{
    // The preselection comes first, because the standard menu enables Cut and Copy by the
    // selection it finds.
    selectMisspelledWordAt(pos);
    // The standard menu wants document coordinates (for its link entry).
    return createStandardContextMenu(pos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

QMenu *TextEdit::createContextMenu(const QPoint &pos)
{
    QMenu *menu = createBaseContextMenu(pos);
    addContextMenuActions(menu, pos);
    return menu;
}

void TextEdit::runContextMenu(QMenu *menu, const QPoint &globalPos)
{
    // exec() returns only when the menu has closed, so the menu can be deleted right after it.
    menu->exec(globalPos);
    delete menu;
}

void TextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(createContextMenu(event->pos()), event->globalPos());
}

void TextEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // The focus is taken before the drop, because TextEditRC tells its shared document of changes
    // only while it has the focus.
    setFocus(Qt::OtherFocusReason);
    QTextEdit::dragEnterEvent(event);
}

} // namespace TextEditUI
} // namespace Orvan
