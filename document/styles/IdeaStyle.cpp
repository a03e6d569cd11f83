/*
 * Builds, compares and stores the default look of one kind of idea. A fresh style takes its
 * starting values from process-wide defaults and the application's font; writeXML() turns the
 * fields into attributes of a single element, and fromXml() builds a style back from such an
 * element. Both go through paired text conversions, so the writer and reader of a field have to
 * change together.
 */
#include "document/styles/IdeaStyle.h"

#include "core/Enums.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/StyleDefaults.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QGuiApplication>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

// A missing application instance is covered too: qobject_cast of a null pointer gives null, so the
// default QFont is returned.
QFont applicationFont()
{
    // qGuiApp is a plain cast of whatever application runs; only a GUI application has a font.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
}

// The shape name is that of the text kind although nodeType stays -1; setting nodeType afterwards
// does not change the shape.
IdeaStyle::IdeaStyle()
    : fillColor(ideaStyleDefaultFillColor())
    , lineColor(Qt::transparent)
    , textColor(Qt::black)
    , font(applicationFont())
    , shapeName(defaultShapeName(IdeaNodeTypes::Text))
{
}

IdeaStyle::~IdeaStyle() = default;

// Compares all ten fields. A new field belongs here as well as in writeXML() and fromXml(), or a
// difference in it goes unnoticed and its value is lost on saving.
bool IdeaStyle::operator==(const IdeaStyle &other) const
{
    return nodeType == other.nodeType && fillColor == other.fillColor && lineColor == other.lineColor
        && textColor == other.textColor && fillStyle == other.fillStyle && titleLocation == other.titleLocation
        && font == other.font && shapeName == other.shapeName && shapeUuid == other.shapeUuid
        && showTypeLabel == other.showTypeLabel;
}

void IdeaStyle::writeXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("IdeaStyle"));
    writer.writeAttribute(QStringLiteral("nodetype"), IdeaNodeTypes::keyString(nodeType));
    writer.writeAttribute(QStringLiteral("fillcolor"), UIUtil::colorToString(fillColor));
    writer.writeAttribute(QStringLiteral("linecolor"), UIUtil::colorToString(lineColor));
    writer.writeAttribute(QStringLiteral("textcolor"), UIUtil::colorToString(textColor));
    writer.writeAttribute(QStringLiteral("fillstyle"), UIUtil::fillStyleName(fillStyle));
    writer.writeAttribute(QStringLiteral("titlelocation"), Global::Enums::titleLocationToKey(titleLocation));
    writer.writeAttribute(QStringLiteral("font"), UIUtil::fontToString(font));
    writer.writeAttribute(QStringLiteral("shapename"), shapeName);
    writer.writeAttribute(QStringLiteral("shapeuuid"), UIUtil::uuidToString(shapeUuid));
    writer.writeAttribute(QStringLiteral("showtypelabel"), UIUtil::boolToString(showTypeLabel));
    writer.writeEndElement();
}

IdeaStyle IdeaStyle::fromXml(const QDomElement &element)
{
    // The defaults set here do not survive, since each field is overwritten below: without a
    // shapename attribute the name ends up empty, not as the text shape. The element's tag is not
    // checked, so the caller has to pick the right one.
    IdeaStyle style;
    style.nodeType = IdeaNodeTypes::typeFromKeyString(element.attribute(QStringLiteral("nodetype")));
    style.fillColor = UIUtil::colorFromString(element.attribute(QStringLiteral("fillcolor")));
    style.lineColor = UIUtil::colorFromString(element.attribute(QStringLiteral("linecolor")));
    style.textColor = UIUtil::colorFromString(element.attribute(QStringLiteral("textcolor")));
    style.fillStyle = UIUtil::fillStyleFromName(element.attribute(QStringLiteral("fillstyle")));
    style.titleLocation = Global::Enums::titleLocationFromKey(element.attribute(QStringLiteral("titlelocation")));
    style.font = UIUtil::fontFromString(element.attribute(QStringLiteral("font")));
    style.shapeName = element.attribute(QStringLiteral("shapename"));
    style.shapeUuid = UIUtil::uuidFromString(element.attribute(QStringLiteral("shapeuuid")));
    style.showTypeLabel = UIUtil::boolFromString(element.attribute(QStringLiteral("showtypelabel")));
    return style;
}

} // namespace Document
} // namespace Orvan
