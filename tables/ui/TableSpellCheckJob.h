#pragma once

#include "framework/views/SpellCheckJob.h"
#include "tables/model/CellCoords.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace Orvan {
namespace TableEditUI {

class TableEdit;

// The text cells of a table editor's table as a spell-check job: each cell is a chunk, its
// words are found in the cell's text, the cell of a word shown to the user is selected, and
// a replacement rewrites the cell's text as one step. Cells holding numbers, dates or
// formulas, hidden and locked cells are passed over, and a read-only editor offers nothing.
// Positions: a chunk's is the index of the next cell, a word's the (start, end) of the word
// in the cell's text.
class TableSpellCheckJob : public QObject,
                           public Orvan::SpellCheckerLib::SpellCheckJob,
                           public Orvan::SpellCheckerLib::SpellCheckChunk
{
    Q_OBJECT
    Q_INTERFACES(Orvan::SpellCheckerLib::SpellCheckJob Orvan::SpellCheckerLib::SpellCheckChunk)
public:
    explicit TableSpellCheckJob(TableEdit *editor);
    ~TableSpellCheckJob() override;

    QVariant startJob() override;
    QPair<QVariant, Orvan::SpellCheckerLib::SpellCheckChunk *> nextChunk(const QVariant &position) override;
    void finishJob(bool stopped) override;

    QVariant beginChunk() override;
    void finishChunk(bool stopped) override;
    QPair<QVariant, QString> nextWord(const QVariant &position) override;
    void selectWord(const QVariant &position) override;
    QRect wordScreenRect(const QVariant &position) override;
    QVariant replaceWordAt(const QVariant &position, const Orvan::SpellCheckerLib::SpellResult &result) override;

signals:
    void jobFinished(bool stopped);

private:
    // The text of the walked cell while it may still be checked, else a null string.
    QString checkedText() const;

    QPointer<TableEdit> m_editor;
    QList<Orvan::TableLib::CellCoords> m_cells;
    Orvan::TableLib::CellCoords m_current;
    Orvan::TableLib::CellCoords m_savedCell;
};

} // namespace TableEditUI
} // namespace Orvan
