#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QUuid>

class QDomElement;
class QXmlStreamWriter;

namespace Orvan {
namespace Document {

// The look a new idea of one kind takes: one entry of the map style's per-kind defaults,
// stored as an "IdeaStyle" element.
class IdeaStyle
{
public:
    // Takes the process-wide fill colour and text-kind shape name in force now.
    IdeaStyle();
    IdeaStyle(const IdeaStyle &other) = default;
    IdeaStyle &operator=(const IdeaStyle &other) = default;
    virtual ~IdeaStyle();

    bool operator==(const IdeaStyle &other) const;
    bool operator!=(const IdeaStyle &other) const { return !(*this == other); }

    void writeXML(QXmlStreamWriter &writer) const;
    // Every attribute is read, an absent one as the empty text.
    static IdeaStyle fromXml(const QDomElement &element);

    int nodeType = -1;
    QColor fillColor;
    QColor lineColor;
    QColor textColor;
    int fillStyle = 0;
    int titleLocation = 0;
    QFont font;
    QString shapeName;
    QUuid shapeUuid;
    bool showTypeLabel = false;
};

// The application's font, or a default font where no GUI application runs.
QFont applicationFont();

} // namespace Document
} // namespace Orvan
