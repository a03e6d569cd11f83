// The cell's undoable setters, the apply functions their commands call, and state capture.
#include "tables/model/TableCell.h"

#include "tables/model/Table.h"
#include "tables/model/TableCellOps.h"

namespace Orvan {
namespace TableLib {

namespace {

using namespace UIUtil::AlignmentEnum;

// Splits every property change in two. A setter compares the new value with the current field,
// returns if nothing would change, and otherwise pushes an op without touching the field itself.
// The matching apply function compares again, stores the value and notifies the table, but only if
// there is a table and the cell is live. Moves and renames also reach the table while the cell is
// not live, because its lookups depend on them. A new undoable property therefore needs a setter,
// an op, an apply function and an entry in captureState.
bool isHorizontalBit(int a)
{
    // Compares the whole value instead of testing bits, so a value that already joins both axes,
    // such as Left | Top, matches neither helper.
    return a == Left || a == Right || a == HCenter || a == Justify;
}

bool isVerticalBit(int a)
{
    return a == Top || a == Bottom || a == VCenter;
}

} // namespace

// ---- setters

void TableCell::setCoords(const CellCoords &coords)
{
    if (coords == m_coords)
        return;
    // Copied before the push, because the shift below has to be measured from the old position
    // even if pushing the op changes m_coords. A move from row 2, column 1 to row 5, column 1
    // shifts the formula by 3 rows and 0 columns.
    const CellCoords old = m_coords;
    pushOp(new TableCellCoordsOp(this, coords));
    // The formula follows as a command of its own, so that undoing the move never has to
    // make new commands. Rows and columns inserted or removed move cells without this.
    shiftFormula(coords.row - old.row, coords.column - old.column);
}

void TableCell::setCoords(int row, int column)
{
    setCoords(CellCoords(row, column));
}

void TableCell::setColSpan(int span)
{
    // A span below 1 is ignored, not raised to 1, so the cell keeps the span it had. There is no
    // upper limit here.
    if (span < 1 || span == m_colSpan)
        return;
    pushOp(new TableCellColSpanOp(this, span));
}

void TableCell::setRowSpan(int span)
{
    if (span < 1 || span == m_rowSpan)
        return;
    pushOp(new TableCellRowSpanOp(this, span));
}

void TableCell::setValue(const QVariant &value)
{
    // Without this check, setting a value the cell already holds would add an undo step that does
    // nothing.
    if (value == m_value)
        return;
    pushOp(new TableCellValueOp(this, value));
}

void TableCell::setFormula(const QString &text)
{
    if (text == m_formulaText)
        return;
    pushOp(new TableCellFormulaOp(this, text));
}

void TableCell::setName(const QString &name)
{
    if (name == m_name)
        return;
    pushOp(new TableCellNameOp(this, name));
}

void TableCell::setIsLocked(bool locked)
{
    if (locked == m_isLocked)
        return;
    pushOp(new TableCellIsLockedOp(this, locked));
}

void TableCell::setIsHidden(bool hidden)
{
    if (hidden == m_isHidden)
        return;
    pushOp(new TableCellIsHiddenOp(this, hidden));
}

void TableCell::setColor(const QColor &colour)
{
    if (colour == m_color)
        return;
    pushOp(new TableCellColorOp(this, colour));
}

void TableCell::setBackgroundColor(const QColor &colour)
{
    if (colour == m_backgroundColor)
        return;
    pushOp(new TableCellBackgroundColorOp(this, colour));
}

void TableCell::setFont(const QFont &font)
{
    if (font == m_font)
        return;
    pushOp(new TableCellFontOp(this, font));
}

void TableCell::setFontItalic(bool italic)
{
    // The three font trait setters change a copy and hand it to setFont. The op thus carries a
    // complete font, and a trait that is already set ends at setFont's comparison without an op.
    QFont f = m_font;
    // Style is one setting with three states, so either choice here also replaces an oblique
    // style.
    f.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    setFont(f);
}

void TableCell::setFontUnderline(bool underline)
{
    QFont f = m_font;
    f.setUnderline(underline);
    setFont(f);
}

void TableCell::setFontWeight(int weight)
{
    QFont f = m_font;
    f.setWeight(weight);
    setFont(f);
}

void TableCell::setFormatString(const QString &format)
{
    if (format == m_formatString)
        return;
    pushOp(new TableCellFormatStringOp(this, format));
}

void TableCell::setInputMask(const QString &mask)
{
    if (mask == m_inputMask)
        return;
    pushOp(new TableCellInputMaskOp(this, mask));
}

void TableCell::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    // The op gets the alignment as passed in, even when it names one axis only. Joining it with
    // the other axis is left to applyAlignment, which does it against the alignment held at that
    // moment.
    pushOp(new TableCellAlignmentOp(this, alignment));
}

void TableCell::setFrameStyle(int style)
{
    if (style == m_frameStyle)
        return;
    pushOp(new TableCellFrameStyleOp(this, style));
}

void TableCell::setBibRef(const BibRefLib::BibRefStruct &ref)
{
    if (ref == m_bibRef)
        return;
    pushOp(new TableCellBibRefOp(this, ref));
}

void TableCell::setDisplayType(int type)
{
    if (type == m_displayType)
        return;
    pushOp(new TableCellDisplayTypeOp(this, type));
}

void TableCell::setValueType(int type)
{
    if (type == m_valueType)
        return;
    pushOp(new TableCellValueTypeOp(this, type));
}

// ---- apply functions

void TableCell::applyCoords(const CellCoords &coords)
{
    if (coords == m_coords)
        return;
    // The old position is needed after the field is overwritten: both cellMoved and the
    // notification take it.
    const CellCoords old = m_coords;
    m_coords = coords;
    Table *t = table();
    // The table's lookups follow every move, live or not; only the signals wait for live.
    if (t)
        t->cellMoved(this, old);
    if (t && isLive())
        t->notifyCellCoordsChanged(this, old);
}

void TableCell::applyColSpan(int span)
{
    // No range check here. The setter refuses spans below 1 and the XML reader clamps them, so any
    // new caller must pass 1 or more itself.
    if (span == m_colSpan)
        return;
    m_colSpan = span;
    Table *t = table();
    if (t && isLive())
        t->notifyCellColSpanChanged(this);
}

void TableCell::applyRowSpan(int span)
{
    if (span == m_rowSpan)
        return;
    m_rowSpan = span;
    Table *t = table();
    if (t && isLive())
        t->notifyCellRowSpanChanged(this);
}

void TableCell::applyValue(const QVariant &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Table *t = table();
    if (t && isLive())
        t->notifyCellValueChanged(this);
    // updateWordCount stands first in the condition on purpose. Placed after the other two tests,
    // it would be skipped for a cell that has no table or is not live, and the count would stay at
    // that of the old value.
    if (updateWordCount() && t && isLive())
        t->noteCellWordCount(this);
}

void TableCell::applyName(const QString &name)
{
    if (name == m_name)
        return;
    // Kept because the table is told both names, and m_name is overwritten before either call.
    const QString previous = m_name;
    m_name = name;
    Table *t = table();
    // Without a table there is no lookup to correct and no other name to clash with, so storing
    // the name is enough.
    if (!t)
        return;
    t->cellRenamed(this, previous);
    if (isLive())
        t->notifyCellNameChanged(this, previous, name);
    // Comes last, once the table has been given the new name, and runs for cells that are not live
    // too.
    t->ensureUniqueName(this);
}

void TableCell::applyFormula(const QString &text)
{
    if (text == m_formulaText)
        return;
    m_formulaText = text;
    // The compiled formula belongs to the old text. It is dropped before compiling, so it cannot
    // outlive its text if the new one yields no formula.
    m_tableFormula.reset();
    compileFormula();
    // Has to follow the compile step, so that the references are updated for the new formula and
    // not the previous one.
    updateReferences();
    if (Table *t = table(); t && isLive())
        t->notifyCellFormulaChanged(this);
}

void TableCell::applyIsLocked(bool locked)
{
    if (locked == m_isLocked)
        return;
    m_isLocked = locked;
    if (Table *t = table(); t && isLive())
        t->notifyCellPlainChange(this);
}

void TableCell::applyIsHidden(bool hidden)
{
    if (hidden == m_isHidden)
        return;
    m_isHidden = hidden;
    if (Table *t = table(); t && isLive())
        t->notifyCellPlainChange(this);
}

void TableCell::applyColor(const QColor &colour)
{
    if (colour == m_color)
        return;
    m_color = colour;
    if (Table *t = table(); t && isLive())
        t->notifyCellColorChanged(this);
}

void TableCell::applyBackgroundColor(const QColor &colour)
{
    if (colour == m_backgroundColor)
        return;
    m_backgroundColor = colour;
    if (Table *t = table(); t && isLive())
        t->notifyCellBackgroundColorChanged(this);
}

void TableCell::applyFont(const QFont &font)
{
    if (font == m_font)
        return;
    m_font = font;
    if (Table *t = table(); t && isLive())
        t->notifyCellFontChanged(this);
}

void TableCell::applyFormatString(const QString &format)
{
    if (format == m_formatString)
        return;
    m_formatString = format;
    // Announced as a change of contents although m_value stays the same.
    if (Table *t = table(); t && isLive())
        t->notifyCellContentsChanged(this);
}

void TableCell::applyInputMask(const QString &mask)
{
    if (mask == m_inputMask)
        return;
    m_inputMask = mask;
    if (Table *t = table(); t && isLive())
        t->notifyCellPlainChange(this);
}

void TableCell::applyAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    // Starts from the new value and adds the untouched axis. With Left | Top stored, applying
    // Bottom takes the vertical branch, picks up Left through HorizontalMask and gives Left |
    // Bottom. A value that joins both axes takes neither branch and replaces the old alignment
    // whole.
    int combined = alignment;
    // Setting one axis keeps the other axis as it was.
    if (isHorizontalBit(alignment))
        combined |= m_alignment & VerticalMask;
    else if (isVerticalBit(alignment))
        combined |= m_alignment & HorizontalMask;
    m_alignment = Alignment(combined);
    if (Table *t = table(); t && isLive())
        t->notifyCellAlignmentChanged(this);
}

void TableCell::applyFrameStyle(int style)
{
    if (style == m_frameStyle)
        return;
    m_frameStyle = style;
    if (Table *t = table(); t && isLive())
        t->notifyCellPlainChange(this);
}

void TableCell::applyBibRef(const BibRefLib::BibRefStruct &ref)
{
    if (ref == m_bibRef)
        return;
    m_bibRef = ref;
    if (Table *t = table(); t && isLive())
        t->notifyCellBibRefChanged(this);
}

void TableCell::applyDisplayType(int type)
{
    if (type == m_displayType)
        return;
    m_displayType = type;
    if (Table *t = table(); t && isLive())
        t->notifyCellDisplayTypeChanged(this);
}

void TableCell::applyValueType(int type)
{
    if (type == m_valueType)
        return;
    m_valueType = type;
    if (Table *t = table(); t && isLive())
        t->notifyCellValueTypeChanged(this);
}

// Appends one op per property, each carrying the present value, whether or not it is a default.
// The cell's id is not among them. The ops are allocated here and never freed here, so they pass
// to whoever holds the list.
void TableCell::captureState(QList<TableOp *> &ops)
{
    ops.append(new TableCellCoordsOp(this, m_coords));
    ops.append(new TableCellColSpanOp(this, m_colSpan));
    ops.append(new TableCellRowSpanOp(this, m_rowSpan));
    ops.append(new TableCellValueOp(this, m_value));
    ops.append(new TableCellFormulaOp(this, m_formulaText));
    ops.append(new TableCellNameOp(this, m_name));
    ops.append(new TableCellIsLockedOp(this, m_isLocked));
    ops.append(new TableCellIsHiddenOp(this, m_isHidden));
    ops.append(new TableCellColorOp(this, m_color));
    ops.append(new TableCellBackgroundColorOp(this, m_backgroundColor));
    ops.append(new TableCellFontOp(this, m_font));
    ops.append(new TableCellFormatStringOp(this, m_formatString));
    ops.append(new TableCellInputMaskOp(this, m_inputMask));
    ops.append(new TableCellAlignmentOp(this, m_alignment));
    ops.append(new TableCellFrameStyleOp(this, m_frameStyle));
    ops.append(new TableCellBibRefOp(this, m_bibRef));
    ops.append(new TableCellDisplayTypeOp(this, m_displayType));
    ops.append(new TableCellValueTypeOp(this, m_valueType));
}

} // namespace TableLib
} // namespace Orvan
