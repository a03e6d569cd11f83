/*
 * Holds the table-wide defaults and moves them to and from XML attributes. Writing puts the stored
 * values on the writer's current element, and reading goes back through the virtual setters, so a
 * subclass decides what a read value does. Both directions share the attribute names below, which
 * are therefore part of the stored format: renaming one makes existing data lose that property on
 * reading.
 */
#include "tables/model/TableProperties.h"

#include "richtext/FormatTexts.h"
#include "richtext/TextForms.h"
#include "tables/model/TableXmlSource.h"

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

// The font is the application's at the moment of construction; a later change of the application
// font does not reach an existing object.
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

// Must be called right after the start element is written, before any text or child, because the
// stream writer accepts attributes only there.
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

// A node that is not an element leaves the properties as they are. Otherwise the source is moved
// onto the element before its attributes are read.
void TableProperties::readXml(const QDomNode &node)
{
    if (!node.isElement())
        return;
    TableXmlNodeSource source(node);
    source.readNextStartElement();
    readXml(source);
}

void TableProperties::readXml(const TableXmlSource &source)
{
    // The enum and the names array must keep the same order, since the position of a name decides
    // which slot its value fills.
    enum { Font, Color, BackgroundColor, Alignment, BorderWidth, CellPadding, BorderColor, Count };
    const QString *const names[Count] = {&kDefaultFont, &kDefaultColor, &kDefaultBackgroundColor, &kDefaultAlignment,
                                         &kBorderWidth, &kCellPadding, &kBorderColor};
    // Values are gathered first and applied afterwards, so the setters run in the fixed order
    // below, whatever the order in the XML: a bordercolor written before defaultfont is still set
    // last. The separate flags tell an absent attribute, which keeps the current value, from an
    // empty one, which is applied.
    QString values[Count];
    bool present[Count] = {};
    source.forEachAttribute([&](QStringView name, QStringView value) {
        for (int k = 0; k < Count; ++k) {
            if (name == *names[k]) {
                values[k] = value.toString();
                present[k] = true;
                break;
            }
        }
    });
    if (present[Font]) {
        QFont font;
        font.fromString(values[Font]);
        setDefaultFont(font);
    }
    if (present[Color])
        setDefaultColor(UIUtil::colorFromString(values[Color]));
    if (present[BackgroundColor])
        setDefaultBackgroundColor(UIUtil::colorFromString(values[BackgroundColor]));
    if (present[Alignment])
        setDefaultAlignment(UIUtil::AlignmentEnum::Alignment(UIUtil::alignmentFromString(values[Alignment])));
    // Text that is not a number becomes 0 through toInt(), so borderwidth="abc" sets a width of 0.
    if (present[BorderWidth])
        setBorderLineWidth(values[BorderWidth].toInt());
    if (present[CellPadding])
        setCellPadding(values[CellPadding].toInt());
    if (present[BorderColor])
        setBorderColor(UIUtil::colorFromString(values[BorderColor]));
}

} // namespace TableLib
} // namespace Orvan
