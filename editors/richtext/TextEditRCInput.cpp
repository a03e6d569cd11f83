// The mouse, keyboard and context-menu side of the rich-content editor, and the editing of
// the links and pictures they reach.

#include "editors/richtext/TextEditRC.h"

#include "editors/richtext/TextCharacters.h"
#include "richtext/UrlOpening.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>

#include <functional>

namespace Orvan {
namespace TextEditUI {

namespace {

// Decides which of two signal families a link uses: an href that begins with "#" goes out through
// the anchor signals, every other one, the empty string included, through the hyperlink signals. A
// "#" further along in a web address does not count.
bool isIdeaLink(const QString &href)
{
    return href.startsWith(QLatin1Char('#'));
}

// The whole run of characters around the cursor that belong together, selected with the
// anchor at its start; the cursor unchanged when the character before it does not belong.
QTextCursor selectRun(QTextCursor cursor, const std::function<bool(int)> &belongs)
{
    // Grows outwards from the character before the cursor. In "abcdef" with "cde" as the link and
    // the cursor at 4, position 3 belongs, start walks back to 2, end walks on to 5, and 2 to 5 is
    // selected. Neighbouring characters that pass the same test form one run, so two equal
    // pictures side by side are selected together.
    const QTextDocument *doc = cursor.document();
    const int pos = cursor.position();
    if (!doc || pos <= 0 || !belongs(pos - 1))
        return cursor;
    int start = pos - 1;
    while (start > 0 && belongs(start - 1))
        --start;
    int end = pos;
    // characterCount() includes the closing paragraph separator, so "abcdef" counts 7 and last is
    // 6: the loop tests positions up to 5, and end never passes the last valid cursor position.
    const int last = doc->characterCount() - 1;
    while (end < last && belongs(end))
        ++end;
    // The position ends up behind the run, so calling the function again on its own result finds
    // the same run. selectAnchor and selectImage are called on m_clickCursor in that way.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

// The typing format for text that follows a link at the end of a paragraph: the link's
// font, without its target and without the link colour and underline.
QTextCharFormat withoutLink(QTextCharFormat format)
{
    // Underlining can be stored under two properties, so both are cleared. The format is a copy;
    // properties that are not listed, such as font family and size, stay.
    for (int property : {int(QTextFormat::IsAnchor), int(QTextFormat::AnchorHref), int(QTextFormat::AnchorName),
                         int(QTextFormat::ForegroundBrush), int(QTextFormat::TextUnderlineStyle),
                         int(QTextFormat::FontUnderline)})
        format.clearProperty(property);
    return format;
}

// The document position of the character under a viewport point; -1 where there is none.
int characterUnderPoint(const QTextEdit *edit, const QPoint &pos)
{
    // The layout counts from the top of the document, not from the visible part: with the view
    // scrolled down by 300, a point at y 20 is looked up at y 320.
    const QPointF docPos =
        QPointF(pos) + QPointF(edit->horizontalScrollBar()->value(), edit->verticalScrollBar()->value());
    return edit->document()->documentLayout()->hitTest(docPos, Qt::ExactHit);
}

} // namespace

// --- objects under the pointer

QTextCursor TextEditRC::cursorAtObject(const QPoint &pos) const
{
    // If character 7 is hit, the cursor goes to 8, and the run selections, which look at position
    // - 1, test character 7. cursorForPosition picks the nearest gap and would give 7 for the left
    // half of a picture, so character 6 would be tested instead. A paragraph separator is no
    // object and takes the fallback.
    const int character = characterUnderPoint(this, pos);
    if (character < 0 || isParagraphSeparator(document(), character))
        return cursorForPosition(pos);
    QTextCursor cursor(document());
    cursor.setPosition(character + 1);
    return cursor;
}

QTextImageFormat TextEditRC::imageFormatAt(const QPoint &pos) const
{
    const QTextCharFormat format = characterFormatAt(document(), characterUnderPoint(this, pos));
    return format.isImageFormat() ? format.toImageFormat() : QTextImageFormat();
}

QString TextEditRC::imageTagOf(const QTextImageFormat &format, int position) const
{
    // Size and source come from the picture, the alignment from the paragraph around it. Fractions
    // of a size are cut off, and a size that is not set arrives as 0, which editImageClicked reads
    // back as "not set".
    Orvan::UIUtil::ImgTag tag;
    tag.setSrc(format.name());
    tag.setHeight(int(format.height()));
    tag.setWidth(int(format.width()));
    const Qt::Alignment alignment = document()->findBlock(position).blockFormat().alignment();
    // The tests run in sequence and the last match wins: a paragraph that is both top-aligned and
    // centred gets 3 first and then 5. If none matches, as for justified text, the tag gets no
    // alignment.
    int align = 0;
    if (alignment & Qt::AlignLeft)
        align = 1;
    if (alignment & Qt::AlignRight)
        align = 2;
    if (alignment & Qt::AlignTop)
        align = 3;
    if (alignment & Qt::AlignBottom)
        align = 4;
    if (alignment & Qt::AlignHCenter)
        align = 5;
    if (align)
        tag.setAlign(align);
    return tag.toString();
}

QString TextEditRC::imageTagAt(const QPoint &pos)
{
    // The position is kept because imageTagOf needs it to find the paragraph. It may be -1, so
    // characterFormatAt has to cope with a position outside the text.
    const int character = characterUnderPoint(this, pos);
    const QTextCharFormat format = characterFormatAt(document(), character);
    return format.isImageFormat() ? imageTagOf(format.toImageFormat(), character) : QString();
}

QString TextEditRC::noteTextAt(const QPoint &pos)
{
    // A note is a picture with a special name, so its text is read from the source of the
    // picture's tag. This goes through the virtual imageTagAt, so an override of that hook also
    // changes which notes are found.
    const QString tag = imageTagAt(pos);
    return tag.isEmpty() ? QString() : noteTextFromResourceName(Orvan::UIUtil::ImgTag(tag).src());
}

QTextCursor TextEditRC::selectAnchor(QTextCursor cursor) const
{
    const QTextDocument *doc = document();
    const QString href = linkTargetAt(doc, cursor.position() - 1);
    if (href.isEmpty())
        return cursor;
    // Characters belong together when their target is the same, whatever their formatting, so a
    // link that is partly bold is still selected whole.
    return selectRun(cursor, [doc, href](int pos) { return linkTargetAt(doc, pos) == href; });
}

QTextCursor TextEditRC::selectImage(QTextCursor cursor) const
{
    const QTextDocument *doc = document();
    const QTextCharFormat image = characterFormatAt(doc, cursor.position() - 1);
    if (!image.isImageFormat())
        return cursor;
    // Compares the whole format, not just the name: the same picture in another size next to this
    // one stays outside the run.
    return selectRun(cursor, [doc, image](int pos) { return characterFormatAt(doc, pos) == image; });
}

// --- clicks

void TextEditRC::scheduleClickSlot(void (TextEditRC::*slot)())
{
    // Waits a fifth longer than the double-click interval, 480 ms for an interval of 400, so that
    // a second click can arrive first. The slots read the m_clicked fields when they run, not when
    // they are scheduled. With this as context, the timer does nothing once the editor is
    // destroyed.
    QTimer::singleShot(int(QApplication::doubleClickInterval() * 1.2), this, slot);
}

void TextEditRC::selectClickedObject(const QTextCursor &run)
{
    // Both cursors must cover the same range: keyPressEvent treats a link as selected only while
    // m_clickCursor and the text cursor agree.
    m_clickCursor = run;
    setTextCursor(run);
}

void TextEditRC::scheduleForNonLink(const QPoint &pos, const ClickSlots &targets, bool copyPicture)
{
    // Notes have to be tested before pictures, because imageTagAt also returns a tag for a note
    // icon. A note leaves the selection alone, and m_clickCursor stays as the caller set it.
    const QString note = noteTextAt(pos);
    if (!note.isEmpty()) {
        m_clickedNoteText = note;
        scheduleClickSlot(targets.note);
        return;
    }
    const QString image = imageTagAt(pos);
    if (!image.isEmpty()) {
        m_clickedImageTag = image;
        // Selecting comes before copy(), which takes what the text cursor selects.
        selectClickedObject(selectImage(cursorAtObject(pos)));
        if (copyPicture)
            copy();
        scheduleClickSlot(targets.image);
        return;
    }
    scheduleClickSlot(targets.text);
}

void TextEditRC::mouseReleaseEvent(QMouseEvent *event)
{
    TextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    // A provisional position for plain text and notes; a link or picture replaces it with its
    // whole run.
    m_clickCursor = cursorForPosition(pos);
    const QString href = anchorAt(pos);
    if (!href.isEmpty()) {
        selectClickedObject(selectAnchor(cursorAtObject(pos)));
        copy();
        // In an editable text without Ctrl, a click on a link selects and copies it and then goes
        // on below, so it is reported as a click on a note, a picture or text.
        if (isReadOnly() || (event->modifiers() & Qt::ControlModifier)) {
            m_clickedHref = href;
            scheduleClickSlot(&TextEditRC::emitAnchorDoubleClicked);
            return;
        }
    }
    scheduleForNonLink(pos, {&TextEditRC::emitNoteClicked, &TextEditRC::emitImageClicked, &TextEditRC::emitClicked},
                       true);
}

void TextEditRC::mouseDoubleClickEvent(QMouseEvent *event)
{
    TextEdit::mouseDoubleClickEvent(event);
    const QPoint pos = event->pos();
    // The slot of the preceding release falls due after this event and before the slot scheduled
    // here. The click slots that check the flag then stay silent, and the double-click slot clears
    // it.
    m_doubleClickPending = true;
    m_clickCursor = cursorForPosition(pos);
    const QString href = anchorAt(pos);
    if (!href.isEmpty()) {
        selectClickedObject(selectAnchor(cursorAtObject(pos)));
        m_clickedHref = href;
        scheduleClickSlot(&TextEditRC::handleAnchorDoubleClicked);
        return;
    }
    scheduleForNonLink(pos,
                       {&TextEditRC::handleNoteDoubleClicked, &TextEditRC::handleImageDoubleClicked,
                        &TextEditRC::emitDoubleClicked},
                       false);
}

void TextEditRC::mouseMoveEvent(QMouseEvent *event)
{
    TextEdit::mouseMoveEvent(event);
    const QPoint pos = event->pos();
    // Link targets and note texts are user text: escaped before they meet the markup.
    QString tip;
    const QString href = anchorAt(pos);
    if (!href.isEmpty()) {
        // For the Ctrl text, target and key name go into one arg() call on purpose. With two
        // chained calls, an encoded slash "%2F" in the target would be taken for the %2
        // placeholder and filled with the key name.
        const QString target = anchorToolTip(href).toHtmlEscaped();
        tip = isReadOnly() ? tr("<html>%1<br><b>Click to follow link.</b></html>").arg(target)
                           : tr("<html>%1<br><b>%2+Click to follow link.</b></html>")
                                 .arg(target, QStringLiteral("Ctrl"));
    } else {
        const QString note = noteTextAt(pos);
        if (!note.isEmpty()) {
            tip = !isReadOnly() && canInsertNotes()
                      ? tr("<html>%1<br><b>Click to edit note.</b></html>").arg(note.toHtmlEscaped())
                      : note;
        }
    }
    // Also set when empty, otherwise the tip of a link would remain after the pointer has left it.
    setToolTip(tip);
}

void TextEditRC::emitClicked()
{
    if (!m_doubleClickPending)
        emit clicked(m_clickCursor);
}

void TextEditRC::emitDoubleClicked()
{
    // The flag is cleared after the signal, so a click slot that falls due while a receiver runs
    // its own event loop is still held back.
    emit doubleClicked(m_clickCursor);
    m_doubleClickPending = false;
}

void TextEditRC::emitPair(CursorSignal withCursor, TextSignal withText, const QString &text)
{
    // Both arguments are written alike at the call, as in &TextEditRC::imageClicked twice; the
    // parameter types CursorSignal and TextSignal pick the overload. The callers pass a member by
    // reference, so the second signal carries whatever that member holds after the receivers of
    // the first have run.
    emit(this->*withCursor)(m_clickCursor, text);
    emit(this->*withText)(text);
}

void TextEditRC::emitLinkDoubleClicked()
{
    if (isIdeaLink(m_clickedHref))
        emitPair(&TextEditRC::anchorDoubleClicked, &TextEditRC::anchorDoubleClicked, m_clickedHref);
    else
        emitPair(&TextEditRC::hyperlinkDoubleClicked, &TextEditRC::hyperlinkDoubleClicked, m_clickedHref);
}

void TextEditRC::emitAnchorClicked()
{
    if (m_doubleClickPending)
        return;
    if (isIdeaLink(m_clickedHref))
        emitPair(&TextEditRC::anchorClicked, &TextEditRC::anchorClicked, m_clickedHref);
    else
        emitPair(&TextEditRC::hyperlinkClicked, &TextEditRC::hyperlinkClicked, m_clickedHref);
}

void TextEditRC::emitAnchorDoubleClicked()
{
    // Scheduled by a single click on a link, in a read-only editor or with Ctrl, yet it emits the
    // double-click signals. The copy is needed because receivers may change m_clickedHref before
    // the address is opened. Idea links are left to the receivers.
    const QString href = m_clickedHref;
    emitLinkDoubleClicked();
    // Opens web and mail addresses at once and asks before anything else.
    if (!isIdeaLink(href))
        Orvan::UIUtil::openUrl(href);
}

void TextEditRC::handleAnchorDoubleClicked()
{
    // Editing needs both the hook's consent and the owner's switch; otherwise the double-click is
    // only reported and nothing is opened here.
    if (canEditHyperlinks() && m_editHyperlinkOnDoubleClick)
        editHyperlinkClicked();
    else
        emitLinkDoubleClicked();
    m_doubleClickPending = false;
}

void TextEditRC::emitImageClicked()
{
    if (!m_doubleClickPending)
        emitPair(&TextEditRC::imageClicked, &TextEditRC::imageClicked, m_clickedImageTag);
}

void TextEditRC::handleImageDoubleClicked()
{
    if (canEditImages() && m_editImageOnDoubleClick)
        editImageClicked();
    else
        emitPair(&TextEditRC::imageDoubleClicked, &TextEditRC::imageDoubleClicked, m_clickedImageTag);
    m_doubleClickPending = false;
}

void TextEditRC::emitNoteClicked()
{
    if (!m_doubleClickPending)
        emitPair(&TextEditRC::noteClicked, &TextEditRC::noteClicked, m_clickedNoteText);
}

void TextEditRC::handleNoteDoubleClicked()
{
    // Unlike the switches for pictures and links, m_noteEditing is off by default, so a
    // double-click on a note is reported unless the owner turns editing on.
    if (canInsertNotes() && m_noteEditing)
        editNoteClicked();
    else
        emitPair(&TextEditRC::noteDoubleClicked, &TextEditRC::noteDoubleClicked, m_clickedNoteText);
    m_doubleClickPending = false;
}

// --- editing links and pictures

void TextEditRC::editHyperlinkClicked()
{
    // The whole link at the click is replaced; from the context menu the text cursor holds
    // no selection, and inserting there would put a second link inside the first.
    QTextCursor target = selectAnchor(m_clickCursor);
    if (!target.hasSelection())
        target = textCursor();
    // The dialogue hook gets the present target and text, and an equal result leaves the document
    // untouched.
    Orvan::UIUtil::AnchorTag before;
    before.setAttribute(QStringLiteral("href"), m_clickedHref);
    before.setText(target.selectedText());
    const Orvan::UIUtil::AnchorTag edited = editAnchorTag(before);
    if (edited == before)
        return;
    // Starting from the format at the click keeps the link's font and colour; only the target is
    // replaced.
    QTextCharFormat format = m_clickCursor.charFormat();
    // Turning the address into a string may encode braces, and an idea link has to keep them
    // literally: "#%7Bab%7D" becomes "#{ab}" again.
    QString href = edited.href().toString();
    href.replace(QLatin1String("%7B"), QLatin1String("{"));
    href.replace(QLatin1String("%7D"), QLatin1String("}"));
    format.setAnchor(true);
    format.setAnchorHref(href);
    // insertText replaces the selection, so the old link text goes as the new one comes in.
    target.insertText(edited.text(), format);
    setTextCursor(target);
}

void TextEditRC::deleteHyperlinkClicked()
{
    // Deletes the text of the link along with its target. The document moves live cursors with its
    // changes, so kept still marks the same place afterwards.
    const QTextCursor kept = textCursor();
    m_clickCursor = selectAnchor(m_clickCursor);
    m_clickCursor.removeSelectedText();
    setTextCursor(kept);
}

void TextEditRC::editImageClicked()
{
    const Orvan::UIUtil::ImgTag before(m_clickedImageTag);
    const Orvan::UIUtil::ImgTag edited = editImageTag(before);
    if (edited == before)
        return;
    // The click cursor may no longer stand behind a picture, so the text cursor is tried next. If
    // neither finds one, the edit is dropped.
    QTextCursor run = selectImage(m_clickCursor);
    if (!run.hasSelection())
        run = selectImage(textCursor());
    if (!run.hasSelection())
        return;
    QTextImageFormat format = characterFormatAt(document(), run.selectionStart()).toImageFormat();
    format.setName(edited.src());
    // A size of 0 stands for "not set": the picture keeps its proportions instead of vanishing.
    if (edited.width() > 0)
        format.setWidth(edited.width());
    else
        format.clearProperty(QTextFormat::ImageWidth);
    if (edited.height() > 0)
        format.setHeight(edited.height());
    else
        format.clearProperty(QTextFormat::ImageHeight);
    // setCharFormat replaces the format, whereas merging would leave a cleared size in place. With
    // width 0 and height 120, the old width disappears and only the height remains.
    run.setCharFormat(format);
}

void TextEditRC::handleChangeBackgroundColorClicked()
{
    emit changeBackgroundColorClicked();
}

// --- keys

void TextEditRC::keyPressEvent(QKeyEvent *event)
{
    // Must come before the key takes effect, while the cursor still stands at its old place.
    reportCursor(true);
    const int key = event->key();
    const QTextDocument *doc = document();
    QTextCursor cursor = textCursor();
    // Only a link selection that is still the text cursor's counts: an older one may lie
    // anywhere in the text by now.
    const bool linkSelected = m_clickCursor.hasSelection() && !m_clickCursor.isNull() &&
                              m_clickCursor.selectionStart() == cursor.selectionStart() &&
                              m_clickCursor.selectionEnd() == cursor.selectionEnd();

    if (key == Qt::Key_Delete && !linkSelected) {
        // Delete in front of a link works in two steps: the first press only selects the link, the
        // second finds linkSelected true and removes it below. The cursor is moved one character
        // on because selectAnchor looks at the character before it.
        if (!cursor.hasSelection() && isLinkCharacter(doc, cursor.position())) {
            QTextCursor next = cursor;
            next.movePosition(QTextCursor::NextCharacter);
            m_clickCursor = selectAnchor(next);
            setTextCursor(m_clickCursor);
            event->accept();
            return;
        }
        TextEdit::keyPressEvent(event);
        return;
    }

    if (isTypingInLink()) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            // The same two steps apply inside a link: select first, delete on the next press. The
            // event is accepted without the base class, which would otherwise remove a single
            // character.
            if (linkSelected) {
                deleteHyperlinkClicked();
                m_clickCursor.clearSelection();
            } else {
                m_clickCursor = selectAnchor(cursor);
                setTextCursor(m_clickCursor);
            }
            event->accept();
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
            // Moving away ends the first step, so a later Backspace selects the link again instead
            // of deleting it at once.
            m_clickCursor.clearSelection();
        } else if (!cursor.hasSelection() && cursor.position() < doc->characterCount() - 1) {
            // Text typed behind a link inside the text does not extend the link.
            const int next = cursor.position();
            // Before a paragraph separator there is no following text to borrow a format from, so
            // the link's own is stripped. Inside a link nothing changes. At the very end of the
            // document this code is not reached: a text of 3 characters has a characterCount of 4,
            // and position 3 is not below 3.
            if (isParagraphSeparator(doc, next))
                setCurrentCharFormat(withoutLink(currentCharFormat()));
            else if (!isLinkCharacter(doc, next))
                setCurrentCharFormat(characterFormatAt(doc, next));
        }
    }
    TextEdit::keyPressEvent(event);
}

// --- context menu

QMenu *TextEditRC::createContextMenu(const QPoint &pos)
{
    // Clicking away from the caret moves it there and drops the selection, so the standard entries
    // and the selection test below refer to the clicked place.
    if (!cursorRect().contains(pos))
        setTextCursor(cursorForPosition(pos));
    QMenu *menu = createBaseContextMenu(pos);

    const QList<QAction *> standard = menu->actions();
    for (QAction *action : standard) {
        // The entry is recognised by its label without the mnemonic mark, so "&Delete" matches.
        // text() returns a copy, and the action keeps its label. Without a match, no plain-text
        // entry is added.
        if (action->text().remove(QLatin1Char('&')).toLower() != QLatin1String("delete"))
            continue;
        auto *paste = new QAction(tr("Paste as P&lain Text"), menu);
        connect(paste, &QAction::triggered, this, &TextEdit::editPastePlainText);
        paste->setEnabled(canPaste());
        menu->insertAction(action, paste);
        break;
    }

    if (!textCursor().hasSelection() && m_backgroundColorMenuEntry && canChangeBackgroundColor()) {
        menu->addSeparator();
        menu->addAction(tr("Background C&olor..."), this, &TextEditRC::handleChangeBackgroundColorClicked);
    }

    const QString href = anchorAt(pos);
    const QString note = noteTextAt(pos);
    const QString image = imageTagAt(pos);
    if (canInsertNotes() && m_noteEditing && !isReadOnly() && href.isEmpty() && note.isEmpty() &&
        image.isEmpty()) {
        // The handlers take no arguments, so the clicked place and object are stored before the
        // menu opens.
        m_clickCursor = cursorForPosition(pos);
        menu->addSeparator();
        menu->addAction(tr("Insert &Note..."), this, &TextEditRC::handleInsertNoteClicked);
    }
    if (canEditHyperlinks() && !href.isEmpty()) {
        // Only a position is stored, without a selection; the edit and delete handlers work out
        // the run from it. A linked picture gets this group and the picture group, and both store
        // the same cursor.
        m_clickCursor = cursorAtObject(pos);
        m_clickedHref = href;
        menu->addSeparator();
        menu->addAction(tr("Edit &Hyperlink..."), this, &TextEditRC::editHyperlinkClicked);
        menu->addAction(tr("Delete Hyperlink"), this, &TextEditRC::deleteHyperlinkClicked);
    }
    // With note editing off, a note icon falls through to the next branch and can be edited as an
    // ordinary picture.
    if (canInsertNotes() && m_noteEditing && !note.isEmpty()) {
        m_clickCursor = cursorAtObject(pos);
        m_clickedNoteText = note;
        menu->addSeparator();
        menu->addAction(tr("Edit N&ote..."), this, &TextEditRC::editNoteClicked);
    } else if (canEditImages() && !image.isEmpty()) {
        m_clickCursor = cursorAtObject(pos);
        m_clickedImageTag = image;
        menu->addSeparator();
        menu->addAction(tr("Edit &Image..."), this, &TextEditRC::editImageClicked);
    }

    // Called last, so further entries follow the ones above and can rely on the stored click
    // state.
    addContextMenuActions(menu, pos);
    return menu;
}

} // namespace TextEditUI
} // namespace Orvan
