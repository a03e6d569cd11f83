#include "tables/model/TableProperties.h"

#include "richtext/FormatTexts.h"
#include "richtext/TextForms.h"

#include <QDomElement>
#include <QGuiApplication>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

namespace {

const QString kDefaultFont = QStringLiteral("defaultfont");
const QString kDefaultColor = QStringLiteral("defaultcolor");
const QString kDefaultBackgroundColor = QStringLiteral("defaultbackgroundcolor");
const QString kDefaultAlignment = QStringLiteral("defaultalignment");
const QString kBorderWidth = QStringLiteral("borderwidth");
const QString kCellPadding = QStringLiteral("cellpadding");
const QString kBorderColor = QStringLiteral("bordercolor");

} // namespace

TableProperties::TableProperties()
    : m_defaultFont(QGuiApplication::font()),
      m_defaultColor(Qt::black),
      m_defaultBackgroundColor(Qt::white),
      m_defaultAlignment(UIUtil::AlignmentEnum::Alignment(UIUtil::AlignmentEnum::Left | UIUtil::AlignmentEnum::VCenter)),
      m_borderColor(Qt::lightGray)
{
}

TableProperties::~TableProperties() = default;

void TableProperties::setDefaultFont(const QFont &font)
{
    m_defaultFont = font;
}

void TableProperties::setDefaultColor(const QColor &colour)
{
    m_defaultColor = colour;
}

void TableProperties::setDefaultBackgroundColor(const QColor &colour)
{
    m_defaultBackgroundColor = colour;
}

void TableProperties::setDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment)
{
    m_defaultAlignment = alignment;
}

void TableProperties::setBorderLineWidth(int width)
{
    m_borderLineWidth = width;
}

void TableProperties::setCellPadding(int padding)
{
    m_cellPadding = padding;
}

void TableProperties::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
}

void TableProperties::writeXml(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(kDefaultFont, m_defaultFont.toString());
    writer.writeAttribute(kDefaultColor, UIUtil::colorToString(m_defaultColor));
    writer.writeAttribute(kDefaultBackgroundColor, UIUtil::colorToString(m_defaultBackgroundColor));
    writer.writeAttribute(kDefaultAlignment, UIUtil::alignmentToString(m_defaultAlignment));
    writer.writeAttribute(kBorderWidth, QString::number(m_borderLineWidth));
    writer.writeAttribute(kCellPadding, QString::number(m_cellPadding));
    writer.writeAttribute(kBorderColor, UIUtil::colorToString(m_borderColor));
}

void TableProperties::readXml(const QDomNode &node)
{
    const QDomElement e = node.toElement();
    if (e.isNull())
        return;
    if (e.hasAttribute(kDefaultFont)) {
        QFont font;
        font.fromString(e.attribute(kDefaultFont));
        setDefaultFont(font);
    }
    if (e.hasAttribute(kDefaultColor))
        setDefaultColor(UIUtil::colorFromString(e.attribute(kDefaultColor)));
    if (e.hasAttribute(kDefaultBackgroundColor))
        setDefaultBackgroundColor(UIUtil::colorFromString(e.attribute(kDefaultBackgroundColor)));
    if (e.hasAttribute(kDefaultAlignment))
        setDefaultAlignment(UIUtil::AlignmentEnum::Alignment(UIUtil::alignmentFromString(e.attribute(kDefaultAlignment))));
    if (e.hasAttribute(kBorderWidth))
        setBorderLineWidth(e.attribute(kBorderWidth).toInt());
    if (e.hasAttribute(kCellPadding))
        setCellPadding(e.attribute(kCellPadding).toInt());
    if (e.hasAttribute(kBorderColor))
        setBorderColor(UIUtil::colorFromString(e.attribute(kBorderColor)));
}

} // namespace TableLib
} // namespace Orvan
