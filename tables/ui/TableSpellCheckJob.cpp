/*
 * Walks the text cells of a table for a spell checker that steps through chunks and words.
 * startJob lists the cells that hold at least one word, nextChunk makes one of them current and
 * hands out this same object as its chunk, and the word methods then work on that current cell. No
 * text is kept between calls, so a position is only a pair of offsets that must be checked against
 * the cell's text of the moment. finishJob drops the list and reports the end by a signal.
 */
#include "tables/ui/TableSpellCheckJob.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableMacroGuard.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "widgets/controls/ScreenLayout.h"

#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QTextBoundaryFinder>

namespace Orvan {
namespace TableEditUI {

using SpellCheckerLib::SpellCheckChunk;
using SpellCheckerLib::SpellResult;
using TableLib::CellCoords;
using TableLib::Table;
using TableLib::TableCell;

namespace {

// Null is allowed and counts as a cell that is not checked, so a lookup's result can be passed
// straight in.
bool isCheckedCell(const TableCell *cell)
{
    return cell && !cell->isHidden() && !cell->isLocked() && cell->valueType() == TableCell::ValueString
           && cell->displayType() == TableCell::DisplayString && !cell->value().toString().isEmpty();
}

// The first word that starts at or after from, as (start, end); a word starts with a letter.
QPoint wordFrom(const QString &text, int from)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(qBound(0, from, text.size()));
    // An offset inside a word, possible once the text has changed, moves on to the next boundary:
    // the tail of a word must not pass for a word.
    if (!finder.isAtBoundary())
        finder.toNextBoundary();
    for (int start = finder.position(); start >= 0 && start < text.size();) {
        // In "12 red cats" the boundaries are 0, 2, 3, 6, 7 and 11: from 0 the digits and the
        // space are passed over and (3, 6) comes back, from 6 it is (7, 11), and from 11 nothing
        // is left and the result is (-1, -1).
        const int end = finder.toNextBoundary();
        if (end < 0)
            break;
        if (text.at(start).isLetter())
            return QPoint(start, end);
        start = end;
    }
    return QPoint(-1, -1);
}

} // namespace

TableSpellCheckJob::TableSpellCheckJob(TableEdit *editor)
    : QObject(editor)
    , m_editor(editor)
{
}

TableSpellCheckJob::~TableSpellCheckJob() = default;

QString TableSpellCheckJob::checkedText() const
{
    const Table *table = m_editor ? m_editor->table() : nullptr;
    const TableCell *cell = table && !m_editor->isReadOnly() ? table->cell(m_current) : nullptr;
    return isCheckedCell(cell) ? cell->value().toString() : QString();
}

QVariant TableSpellCheckJob::startJob()
{
    m_cells.clear();
    m_current = CellCoords();
    int words = 0;
    const Table *table = m_editor ? m_editor->table() : nullptr;
    if (table && !m_editor->isReadOnly()) {
        // The cell to go back to after a finished run, taken before selectWord moves the
        // selection.
        m_savedCell = m_editor->currentCursor().topLeft();
        for (const TableCell *cell : table->cellList(true)) {
            if (!isCheckedCell(cell))
                continue;
            const QString text = cell->value().toString();
            int found = 0;
            // Each search starts at the end of the word before, so no word is counted twice.
            for (QPoint word = wordFrom(text, 0); word.x() >= 0; word = wordFrom(text, word.y()))
                ++found;
            if (found == 0)
                continue;
            words += found;
            m_cells.append(cell->coords());
        }
    }
    setWordCount(words);
    // The index of the first cell, in the form nextChunk reads.
    return 0;
}

QPair<QVariant, SpellCheckChunk *> TableSpellCheckJob::nextChunk(const QVariant &position)
{
    // The position names the cell to serve and the returned one names the next: with two cells, 0
    // gives the first cell and 1, then 1 gives the second cell and 2, and 2 gives no chunk.
    const int index = position.toInt();
    if (!m_editor || index < 0 || index >= m_cells.size())
        return qMakePair(QVariant(index), static_cast<SpellCheckChunk *>(nullptr));
    m_current = m_cells.at(index);
    return qMakePair(QVariant(index + 1), static_cast<SpellCheckChunk *>(this));
}

void TableSpellCheckJob::finishJob(bool stopped)
{
    // A finished run gives the user back the cell they were in; a stopped one stays on the
    // last word shown.
    if (!stopped && m_editor && m_savedCell.isValid() && m_editor->table())
        m_editor->setSelection(TableLib::TableSelection(m_savedCell));
    m_cells.clear();
    emit jobFinished(stopped);
}

QVariant TableSpellCheckJob::beginChunk()
{
    // nextWord searches from the end offset, here 0, so the first search covers the whole text.
    return QPoint(0, 0);
}

void TableSpellCheckJob::finishChunk(bool)
{
}

QPair<QVariant, QString> TableSpellCheckJob::nextWord(const QVariant &position)
{
    // The cell is read afresh for every word: it may have changed while the run waited.
    const QString text = checkedText();
    // Past the last word the returned position is the text's length, from which a further call
    // again finds nothing.
    const QPoint word = wordFrom(text, position.toPoint().y());
    if (word.x() < 0)
        return qMakePair(QVariant(QPoint(text.size(), text.size())), QString());
    return qMakePair(QVariant(word), text.mid(word.x(), word.y() - word.x()));
}

void TableSpellCheckJob::selectWord(const QVariant &position)
{
    if (!m_editor || !m_editor->table())
        return;
    m_editor->setSelection(TableLib::TableSelection(m_current));
    // The value line shows the cell's text: the word is marked there too.
    const QPoint word = position.toPoint();
    QLineEdit *line = m_editor->valueLine();
    // The offsets fit only the cell's own text, so a line showing anything else is left unmarked.
    // QLineEdit wants a start and a length, not an end.
    if (line && line->isVisible() && line->text() == checkedText())
        line->setSelection(word.x(), word.y() - word.x());
}

QRect TableSpellCheckJob::wordScreenRect(const QVariant &)
{
    // The cell the word stands in.
    TableView *view = m_editor ? m_editor->tableView() : nullptr;
    if (!view || !view->model())
        return QRect();
    const QRect cell = view->visualRect(view->model()->index(m_current.row, m_current.column));
    return cell.isEmpty() ? QRect() : UIUtil::screenRectOf(view->viewport(), cell);
}

QVariant TableSpellCheckJob::replaceWordAt(const QVariant &position, const SpellResult &result)
{
    const QPoint word = position.toPoint();
    // Empty when the cell has been locked or the editor made read-only since: the word is then not
    // found in it and nothing is written.
    const QString text = checkedText();
    Table *table = m_editor ? m_editor->table() : nullptr;
    // A cell changed meanwhile no longer holds the word where it was found: it is left alone.
    if (!table || word.x() < 0 || text.mid(word.x(), word.y() - word.x()) != result.word)
        return position;
    TableCell *cell = table->cell(m_current);
    {
        const TableLib::TableMacroGuard step(table, tr("correct spelling"));
        cell->setValue(QString(text.left(word.x()) + result.replacement + text.mid(word.y())));
    }
    // Counted with the new length, so the search goes on behind the replacement: "eror" at (3, 7)
    // in "an eror here" becomes "error", the result is (8, 8) and the next word is "here".
    const int end = word.x() + result.replacement.size();
    return QPoint(end, end);
}

} // namespace TableEditUI
} // namespace Orvan
