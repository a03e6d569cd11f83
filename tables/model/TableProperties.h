#pragma once

#include "richtext/AlignmentEnum.h"

#include <QColor>
#include <QFont>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace TableLib {

class TableXmlSource;

// Table-wide defaults. Standing alone (a scratch record of a clipboard read) the setters
// just store; the table overrides them so that every change becomes a command.
class TableProperties
{
public:
    TableProperties();
    virtual ~TableProperties();

    TableProperties(const TableProperties &) = default;
    TableProperties &operator=(const TableProperties &) = default;

    QFont defaultFont() const { return m_defaultFont; }
    QColor defaultColor() const { return m_defaultColor; }
    QColor defaultBackgroundColor() const { return m_defaultBackgroundColor; }
    UIUtil::AlignmentEnum::Alignment defaultAlignment() const { return m_defaultAlignment; }
    int borderLineWidth() const { return m_borderLineWidth; }
    int cellPadding() const { return m_cellPadding; }
    QColor borderColor() const { return m_borderColor; }

    virtual void setDefaultFont(const QFont &font);
    virtual void setDefaultColor(const QColor &colour);
    virtual void setDefaultBackgroundColor(const QColor &colour);
    virtual void setDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    virtual void setBorderLineWidth(int width);
    virtual void setCellPadding(int padding);
    virtual void setBorderColor(const QColor &colour);

    // The seven property attributes on the writer's current element.
    void writeXml(QXmlStreamWriter &writer) const;
    // Calls the virtual setter of each property attribute present on the node.
    void readXml(const QDomNode &node);
    void readXml(const TableXmlSource &source);

protected:
    // Plain storage, for the table's apply functions.
    void storeDefaultFont(const QFont &font) { m_defaultFont = font; }
    void storeDefaultColor(const QColor &colour) { m_defaultColor = colour; }
    void storeDefaultBackgroundColor(const QColor &colour) { m_defaultBackgroundColor = colour; }
    void storeDefaultAlignment(UIUtil::AlignmentEnum::Alignment a) { m_defaultAlignment = a; }
    void storeBorderLineWidth(int width) { m_borderLineWidth = width; }
    void storeCellPadding(int padding) { m_cellPadding = padding; }
    void storeBorderColor(const QColor &colour) { m_borderColor = colour; }

private:
    QFont m_defaultFont;
    QColor m_defaultColor;
    QColor m_defaultBackgroundColor;
    UIUtil::AlignmentEnum::Alignment m_defaultAlignment;
    int m_borderLineWidth = 1;
    int m_cellPadding = 4;
    QColor m_borderColor;
};

} // namespace TableLib
} // namespace Orvan
