#pragma once

#include "tables/model/CellCoords.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringView>
#include <QUuid>

namespace Orvan {
namespace TableLib {

class TableCell;
class TableXmlSource;

// The cells of a sheet mostly share their font, colours and alignment texts: a run of
// equal texts is converted once.
class CellTextCache
{
public:
    QFont font(QStringView text);
    QColor color(QStringView text);
    QColor backgroundColor(QStringView text);
    int alignment(QStringView text);

private:
    template<typename T>
    struct Entry
    {
        QString text;
        T value{};
        bool filled = false;
    };
    Entry<QFont> m_font;
    Entry<QColor> m_color;
    Entry<QColor> m_backgroundColor;
    Entry<int> m_alignment;
};

// The attributes of one "Cell" element, converted.
struct CellRecord
{
    enum Attribute {
        Id, Coords, RowSpan, ColSpan, Value, ValueType, Formula, Name, IsLocked, IsHidden,
        Color, BackgroundColor, Font, FormatString, InputMask, Alignment, FrameStyle,
        DisplayType, AttributeCount
    };

    bool has(Attribute which) const { return present & (1u << which); }

    quint32 present = 0;
    QUuid id;
    CellCoords coords;
    int rowSpan = 1;
    int colSpan = 1;
    QString value;
    int valueType = -1;
    QString formula;
    QString name;
    bool isLocked = false;
    bool isHidden = false;
    QColor color;
    QColor backgroundColor;
    QFont font;
    QString formatString;
    QString inputMask;
    int alignment = 0;
    int frameStyle = 0;
    int displayType = -1;
};

// The "Cell" element the source has just entered, its attributes only.
CellRecord readCellRecord(const TableXmlSource &source, CellTextCache &cache);
// Stores the record in the cell: id and coordinates always, the rest when present.
void applyCellRecord(TableCell *cell, const CellRecord &record);
// The rest of a "Cell" element after its record: its reference, if any. Leaves the
// source at the element's end.
void readCellContent(TableCell *cell, TableXmlSource &source);
// The element the source has just entered into the cell: a "Cell" element, or for any
// other element every "Cell" element found inside it.
void readCellNode(TableCell *cell, TableXmlSource &source, CellTextCache &cache, int depth);

} // namespace TableLib
} // namespace Orvan
