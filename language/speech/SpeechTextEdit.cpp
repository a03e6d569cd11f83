/*
 * Reads a QTextEdit aloud as a job with a single chunk, split into sentences. startJob() decides
 * between the whole text and the selection, nextChunk() hands out this object once, beginChunk()
 * locks the edit and places the finder, and nextTextBlock() then returns one sentence after
 * another. Block positions travel as QPoint values, x being the start and y the end, and the next
 * block starts at y.
 */
#include "language/speech/SpeechTextEdit.h"

#include <QPoint>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace Orvan {
namespace SpeechLib {

SpeechTextEdit::SpeechTextEdit(QTextEdit *edit, QObject *parent)
    : SpeechTextEditIF(parent)
    , m_edit(edit)
    , m_savedReadOnly(edit && edit->isReadOnly())
{
    setObjectName(QStringLiteral("SpeechTextEdit"));
}

SpeechTextEdit::~SpeechTextEdit() = default;

void SpeechTextEdit::registerCreator()
{
    SpeechTextEditIF::setCreator([](QTextEdit *edit, QObject *parent) { return new SpeechTextEdit(edit, parent); });
}

QVariant SpeechTextEdit::startJob()
{
    if (m_edit && m_edit->textCursor().hasSelection()) {
        m_selectionMode = true;
        // Neither this 0 nor the point returned below is the integer 1, so nextChunk() hands out
        // the chunk in both cases.
        return 0;
    }
    if (m_edit)
        m_savedCursor = m_edit->textCursor();
    return QPoint(0, 0);
}

std::pair<QVariant, SpeechChunk *> SpeechTextEdit::nextChunk(const QVariant &position)
{
    // The integer 1 means the one chunk has been handed out already.
    if (position.type() == QVariant::Int && position.toInt() == 1)
        return {0, nullptr};
    return {1, this};
}

void SpeechTextEdit::finishJob(bool cancelled)
{
    // startJob() only ever sets this flag. Left on, a later job without a selection would have
    // equal start and end limits and read nothing.
    m_selectionMode = false;
    emit jobFinished(cancelled);
}

QVariant SpeechTextEdit::beginChunk()
{
    if (!m_edit)
        return QPoint(0, 0);
    const QTextCursor cursor = m_edit->textCursor();
    m_savedCursor = cursor;
    m_savedReadOnly = m_edit->isReadOnly();
    // Block positions are offsets into the text taken below, so typing during the reading would
    // shift them.
    m_edit->setReadOnly(true);
    m_text = m_edit->toPlainText();
    m_finder = QTextBoundaryFinder(QTextBoundaryFinder::Sentence, m_text);
    // Kept as numbers because selectTextBlock() replaces the edit's own selection during the
    // reading.
    m_selectionStart = std::min(cursor.position(), cursor.anchor());
    m_selectionEnd = std::max(cursor.position(), cursor.anchor());
    if (m_selectionMode)
        m_finder.setPosition(m_selectionStart);
    const int position = m_finder.position();
    return QPoint(position, position);
}

std::pair<QVariant, QString> SpeechTextEdit::nextTextBlock(const QVariant &position)
{
    if (!m_edit || !m_finder.isValid())
        return {QVariant(), QString()};
    m_finder.setPosition(position.toPoint().y());
    const int start = m_finder.position();
    int end = m_finder.toNextBoundary();
    if (end < 0)
        return {QVariant(), QString()};
    if (m_selectionMode) {
        if (start >= m_selectionEnd)
            return {QVariant(), QString()};
        // With 2 to 7 of "One. Two." selected, the blocks are 2 to 5 and 5 to 7: the second
        // sentence's end, 9, is cut to 7, and the next call stops there.
        end = std::min(end, m_selectionEnd);
    }
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_savedCursor = cursor;
    return {QPoint(start, end), cursor.selectedText()};
}

void SpeechTextEdit::selectTextBlock(const QVariant &position)
{
    if (!m_edit)
        return;
    const QPoint block = position.toPoint();
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(block.x());
    cursor.setPosition(block.y(), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->ensureCursorVisible();
}

void SpeechTextEdit::leaveTextBlock(const QVariant &position)
{
    if (!m_edit)
        return;
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(position.toPoint().y());
    m_edit->setTextCursor(cursor);
}

void SpeechTextEdit::finishChunk()
{
    if (!m_edit)
        return;
    m_edit->setReadOnly(m_savedReadOnly);
    if (!m_savedCursor.isNull())
        m_edit->setTextCursor(m_savedCursor);
    emit chunkFinished();
}

} // namespace SpeechLib
} // namespace Orvan
