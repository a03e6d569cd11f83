#include "mapview/editors/CanvasIdeaTitleEdit.h"

#include "framework/app/AppEnv.h"
#include "framework/views/SpellTextEditIF.h"
#include "framework/views/SpellView.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasIdeaTitleTextEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QTextCharFormat>
#include <QTextCursor>

namespace Orvan {
namespace MMView {

CanvasIdeaTitleEdit::CanvasIdeaTitleEdit(CanvasIdeaNode *item, bool iconInBackground, double iconBrightness)
    : CanvasTitleEdit(item ? item->root() : nullptr, item)
    , m_textEdit(new CanvasIdeaTitleTextEdit(item, iconInBackground, iconBrightness))
{
    m_shownAt.start();
    m_textEdit->setPlaceholderText(tr("[Idea Title]"));
    embed(m_textEdit);
    // The title is checked by the window's spell checker; a run that leaves the title closes
    // the editor.
    SpellCheckerLib::SpellChecker *checker = nullptr;
    if (auto *canvas = item ? qobject_cast<Canvas *>(item->scene()) : nullptr) {
        if (auto *view = dynamic_cast<SpellMan::SpellView *>(canvas->parent()))
            checker = view->spellChecker();
    }
    if (SpellCheckerLib::SpellTextEditIF *spelling = SpellCheckerLib::SpellTextEditIF::create(m_textEdit, checker, m_textEdit)) {
        QPointer<CanvasIdeaNode> owner(item);
        connect(spelling, &SpellCheckerLib::SpellTextEditIF::chunkFinished, this, [owner]() {
            if (owner)
                owner->hideTitleEdit();
        });
    }
}

CanvasIdeaTitleEdit::~CanvasIdeaTitleEdit() = default;

QTextEdit *CanvasIdeaTitleEdit::textWidget() const
{
    return m_textEdit;
}

void CanvasIdeaTitleEdit::show()
{
    m_textEdit->refreshBackground();
    CanvasTitleEdit::show();
    setFocus(Qt::OtherFocusReason);
    m_textEdit->setFocus(Qt::OtherFocusReason);
    m_shownAt.start();
}

void CanvasIdeaTitleEdit::hide()
{
    CanvasTitleEdit::hide();
}

void CanvasIdeaTitleEdit::setFont(const QFont &font)
{
    m_textEdit->setFont(font);
}

void CanvasIdeaTitleEdit::setColors(const QColor &background, const QColor &selectionBackground,
                                    const QColor &selectionText)
{
    m_textEdit->setBackgroundColor(background);
    m_textEdit->setStyleSheet(QStringLiteral("QTextEdit { selection-background-color: %2; selection-color: %3;}")
                                  .arg(selectionBackground.name(), selectionText.name()));
    m_textEdit->refreshBackground();
}

void CanvasIdeaTitleEdit::setBackgroundColor(const QColor &colour)
{
    m_textEdit->setBackgroundColor(colour);
    m_textEdit->refreshBackground();
}

void CanvasIdeaTitleEdit::setTextColor(const QColor &colour)
{
    // All the text, the typed and the still to be typed.
    QTextCursor cursor(m_textEdit->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(QBrush(colour));
    cursor.mergeCharFormat(format);
    QTextCharFormat current = m_textEdit->currentCharFormat();
    current.setForeground(QBrush(colour));
    m_textEdit->setCurrentCharFormat(current);
}

void CanvasIdeaTitleEdit::setFrameStyle(int style)
{
    m_textEdit->setFrameStyle(style);
}

void CanvasIdeaTitleEdit::setLineWidth(int width)
{
    m_textEdit->setLineWidth(width);
}

void CanvasIdeaTitleEdit::setMinimumSize(const QSizeF &size)
{
    // An idea larger than the view is edited in an editor the view can show.
    m_textEdit->setMinimumSize(size.toSize().boundedTo(sizeBound(this)));
}

void CanvasIdeaTitleEdit::setMaximumSize(const QSizeF &size)
{
    m_textEdit->setMaximumSize(size.toSize().boundedTo(sizeBound(this)));
    // A title longer than the idea keeps the room it grew to.
    m_textEdit->growToDocument();
}

QSizeF CanvasIdeaTitleEdit::size() const
{
    return m_textEdit->size();
}

void CanvasIdeaTitleEdit::setText(const QString &text)
{
    m_textEdit->setPlainText(text);
    // Typing goes on after the title.
    m_textEdit->moveCursor(QTextCursor::End);
}

QString CanvasIdeaTitleEdit::text() const
{
    return m_textEdit->toPlainText().simplified();
}

QMenu *CanvasIdeaTitleEdit::createContextMenu(const QPoint &pos)
{
    SpellCheckerLib::SpellTextEditIF *spelling = SpellCheckerLib::SpellTextEditIF::adapterOf(m_textEdit);
    // A right click on a misspelled word selects it, so that its corrections are offered.
    if (spelling && !m_textEdit->textCursor().hasSelection()) {
        QTextCursor word = m_textEdit->cursorForPosition(pos);
        word.select(QTextCursor::WordUnderCursor);
        if (!word.selectedText().isEmpty() && spelling->isMisspelled(word.selectedText()))
            m_textEdit->setTextCursor(word);
    }
    QMenu *menu = m_textEdit->createStandardContextMenu(pos);
    if (spelling)
        spelling->addSpellMenuActions(menu, pos);
    return menu;
}

void CanvasIdeaTitleEdit::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event)) {
        const int mode = root() ? root()->mode() : CanvasStateRoot::NormalMode;
        emit returnPressed(mode == CanvasStateRoot::CreateIdeasMode || mode == CanvasStateRoot::CreateLinkedIdeasMode);
        // The edit is over: the Return is not typed into the closed editor's text.
        event->accept();
        return;
    }
    CanvasTitleEdit::keyPressEvent(event);
}

void CanvasIdeaTitleEdit::focusOutEvent(QFocusEvent *event)
{
    CanvasTitleEdit::focusOutEvent(event);
    // Hiding the editor takes its focus: the edit is already over.
    if (!isVisible())
        return;
    // A menu of the editor, or another application taking over, does not end the edit.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    emit returnPressed(false);
}

void CanvasIdeaTitleEdit::launchAndClose()
{
    if (text().isEmpty())
        return;
    emit launchDoAction();
    emit returnPressed(false);
}

void CanvasIdeaTitleEdit::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    launchAndClose();
    CanvasTitleEdit::mouseDoubleClickEvent(event);
}

int CanvasIdeaTitleEdit::doubleClickInterval()
{
    if (OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance())
        return environment->doubleClickInterval();
    return QApplication::doubleClickInterval();
}

void CanvasIdeaTitleEdit::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The second click of a double-click on the idea lands in the editor the first opened.
    if (m_shownAt.isValid() && m_shownAt.elapsed() < doubleClickInterval())
        launchAndClose();
    CanvasTitleEdit::mouseReleaseEvent(event);
}

} // namespace MMView
} // namespace Orvan
