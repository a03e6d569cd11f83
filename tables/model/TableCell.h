#pragma once

#include "references/model/BibRefStruct.h"
#include "richtext/AlignmentEnum.h"
#include "tables/model/CellCoords.h"
#include "tables/model/TableItem.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Orvan {
namespace TableLib {

class TableFormula;

// One cell: an anchor position with spans, a typed value or a formula, and styling.
// Public setters make undoable commands; apply functions store and announce.
class TableCell : public TableItem
{
public:
    using Alignment = UIUtil::AlignmentEnum::Alignment;

    enum ValueType {
        ValueDouble = 0,
        ValueInt = 1,
        ValueBool = 2,
        ValueDate = 3,
        ValueTime = 4,
        ValueDateTime = 5,
        ValueString = 6,
        ValueFormula = 7,
    };
    enum DisplayType {
        DisplayDouble = 0,
        DisplayInt = 1,
        DisplayDate = 2,
        DisplayTime = 3,
        DisplayDateTime = 4,
        DisplayString = 5,
        DisplayYesNo = 6,
        DisplayTrueFalse = 7,
        DisplayCurrency = 8,
    };

    // Detached: no table, the plain cell defaults.
    TableCell(const QUuid &id, int row, int column);
    // Inside a table: takes the table's default colours, font and alignment. The cell is
    // not registered in the table's lists; Table::addCellItem does that.
    TableCell(Table *table, const QUuid &id, int row, int column);
    ~TableCell() override;

    void stateChanged(int oldState, int newState) override;

    CellCoords coords() const { return m_coords; }
    int colSpan() const { return m_colSpan; }
    int rowSpan() const { return m_rowSpan; }
    QVariant value() const { return m_value; }
    int valueType() const { return m_valueType; }
    int displayType() const { return m_displayType; }
    // The formula as typed, with its leading "=".
    QString formula() const { return m_formulaText; }
    QString name() const { return m_name; }
    bool isLocked() const { return m_isLocked; }
    bool isHidden() const { return m_isHidden; }
    QColor color() const { return m_color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QFont font() const { return m_font; }
    QString formatString() const { return m_formatString; }
    QString inputMask() const { return m_inputMask; }
    Alignment alignment() const { return m_alignment; }
    int horizontalAlignment() const { return m_alignment & UIUtil::AlignmentEnum::HorizontalMask; }
    int verticalAlignment() const { return m_alignment & UIUtil::AlignmentEnum::VerticalMask; }
    int frameStyle() const { return m_frameStyle; }
    BibRefLib::BibRefStruct bibRef() const { return m_bibRef; }
    bool formulaOk() const { return m_formulaOk; }
    int formulaErrorCode() const { return m_formulaErrorCode; }
    QString formulaErrorText() const { return m_formulaErrorText; }
    // The compiled formula; null until a formula was applied.
    TableFormula *tableFormula() const { return m_tableFormula.get(); }
    // Coordinate texts (and names) the formula reads.
    QStringList referenceList() const { return m_referenceList; }
    int wordCount() const { return m_wordCount; }
    bool isFormula() const { return m_valueType == ValueFormula; }

    // Texts shown for the cell.
    QString valueText() const;
    QString editText() const;
    QString toolTipText() const;
    double numericValue() const;
    bool isBlank() const;

    // Typed input as one undoable step: number, integer, date, "=" formula or text.
    void setValueFromInput(const QVariant &input);
    // Takes every property of other through the undoable setters. The state is copied
    // first: from a detached cell the copy runs silently and the caller makes it live.
    void copyFrom(const TableCell &other, bool keepCoords);
    // Moves the formula's references by the deltas (value type 7 only).
    void shiftFormula(int rowDelta, int columnDelta);
    // Follows rows (or columns) inserted or removed in the table: references at index
    // first or later move by delta (value type 7 only).
    void shiftFormulaFrom(bool rows, int first, int delta);

    // Undoable setters: a command is made only when the value differs.
    void setCoords(const CellCoords &coords);
    void setCoords(int row, int column);
    void setColSpan(int span);
    void setRowSpan(int span);
    void setValue(const QVariant &value);
    void setFormula(const QString &text);
    void setName(const QString &name);
    void setIsLocked(bool locked);
    void setIsHidden(bool hidden);
    void setColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour);
    void setFont(const QFont &font);
    void setFontItalic(bool italic);
    void setFontUnderline(bool underline);
    void setFontWeight(int weight);
    void setFormatString(const QString &format);
    void setInputMask(const QString &mask);
    void setAlignment(Alignment alignment);
    void setFrameStyle(int style);
    void setBibRef(const BibRefLib::BibRefStruct &ref);
    void setDisplayType(int type);
    void setValueType(int type);

    // Store and announce while live; called by the commands and the XML reader.
    void applyCoords(const CellCoords &coords);
    void applyColSpan(int span);
    void applyRowSpan(int span);
    void applyValue(const QVariant &value);
    void applyFormula(const QString &text);
    void applyName(const QString &name);
    void applyIsLocked(bool locked);
    void applyIsHidden(bool hidden);
    void applyColor(const QColor &colour);
    void applyBackgroundColor(const QColor &colour);
    void applyFont(const QFont &font);
    void applyFormatString(const QString &format);
    void applyInputMask(const QString &mask);
    void applyAlignment(Alignment alignment);
    void applyFrameStyle(int style);
    void applyBibRef(const BibRefLib::BibRefStruct &ref);
    void applyDisplayType(int type);
    void applyValueType(int type);

    // One command per property holding its current value, coordinates first (18 in all).
    void captureState(QList<TableOp *> &ops);

    // Formula upkeep.
    bool compileFormula();
    bool evaluateFormula();
    void updateReferences();
    bool isReferencedBy(const TableCell *other) const;
    bool updateWordCount();
    // Marks the formula as failed by the dependency analysis (error code -1).
    void setDependencyError(const QString &message);

    // One "Cell" element.
    void writeXml(QXmlStreamWriter &writer) const;
    void readXml(const QDomNode &node);
    // A detached cell from a "Cell" element with valid coordinates, else null.
    static TableCell *createFromXml(const QDomNode &node);

    // Vocabulary of value and display types.
    static QString valueTypeKey(int type);
    static int valueTypeFromKey(const QString &key);
    static QString displayTypeKey(int type);
    static int displayTypeFromKey(const QString &key);
    static QString displayTypeName(int type);
    static QList<int> displayTypes();

    // The font a detached cell starts with ("Arial").
    static QFont defaultCellFont();

    // The cell's td element for HTML output.
    QString toHtml() const;

private:
    void initDefaults();
    // The value as the integer display shows it.
    int intValue() const;

    CellCoords m_coords;
    int m_colSpan = 1;
    int m_rowSpan = 1;
    QVariant m_value;
    int m_valueType = ValueString;
    int m_displayType = DisplayString;
    QString m_formulaText;
    QString m_name;
    bool m_isLocked = false;
    bool m_isHidden = false;
    QColor m_color;
    QColor m_backgroundColor;
    QFont m_font;
    QString m_formatString;
    QString m_inputMask;
    Alignment m_alignment = Alignment(UIUtil::AlignmentEnum::Right | UIUtil::AlignmentEnum::HCenter);
    int m_frameStyle = 1;
    BibRefLib::BibRefStruct m_bibRef;
    bool m_formulaOk = false;
    int m_formulaErrorCode = 0;
    QString m_formulaErrorText;
    // Defined beside the formula engine, so this header needs no formula declarations.
    struct FormulaDeleter
    {
        void operator()(TableFormula *formula) const;
    };
    std::unique_ptr<TableFormula, FormulaDeleter> m_tableFormula;
    QStringList m_referenceList;
    int m_wordCount = 0;
    // Set by the table when it registers the cell: its place in the table's cell list.
    quint64 m_listOrder = 0;
    friend class Table;
};

} // namespace TableLib
} // namespace Orvan
