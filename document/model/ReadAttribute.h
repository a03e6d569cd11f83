#pragma once

#include "document/model/SeparateHeapRead.h"

#include <QDomElement>
#include <QString>
#include <QVarLengthArray>

#include <QStringView>

namespace Orvan {
namespace Document {

// Text read from a tree, as a node may keep it: copied out of a tree in a heap of its own
// (see SeparateHeapRead), else shared with it.
inline QString keptFromTree(QString text)
{
    if (SeparateHeapRead::isActive() && !text.isEmpty())
        return QString(text.constData(), text.size());
    return text;
}

// One attribute of an element read by name: false, value untouched, when the element has
// none of that name. A lookup by name costs the same for every attribute, where walking the
// element's attribute map by index costs more the further an attribute lies.
inline bool readAttribute(const QDomElement &element, const QString &name, QString &value)
{
    // The element hands back this default, shared, only when it has no such attribute, so an
    // absent attribute is told from an empty one without making attribute handles.
    static const QString absent = QStringLiteral("absent");
    QString read = element.attribute(name, absent);
    if (read.isSharedWith(absent))
        return false;
    value = keptFromTree(std::move(read));
    return true;
}

// Whether an element's tag is the lower-case name, in any case: read for every element of a
// file, so without making a lower-case copy.
inline bool isTag(const QString &tag, QLatin1String name)
{
    return tag.size() == name.size() && tag.compare(name, Qt::CaseInsensitive) == 0;
}

// The attributes the idea and link readers ask for, at every class level.
enum class NodeAttribute {
    // node
    Title, Id,
    // drawable
    VisibleOnLayerList, VisibleList, ShowTextList, ShowInTextViewList, NeighboursList,
    LineColor, TextColor, FillColor, UseAutomaticFillColor, UseAutomaticTextColor, Font,
    LineWidth, FillStyle, IsStyle, IsLocked, DateAdded, DateModified, DateVisited,
    VisibleOnLayer, Visible, ShowText, Neighbours,
    // idea
    XyzList, IsCentralList, PriorityList, LevelList, OrientationList, ShowTitleInTextViewList,
    SubtreeStyleList, RequiredWordCountList, IsCentralIdea, SubtreeStyle, RequiredWordCount,
    X, Y, Z, ShowTitleInTextView, Priority, Level, ShapeId, ExamPoints, ShapeNodeId,
    TitleLocation, Orientation, Matrix, ShowInToc, HasSeparateTitle, TaskDone, Status,
    PhraseContext, Url, Contained, RefType, Caption, PrintSize, ImageSet, FrameWidth, TableSet,
    ProjectType, ProjectAutoStart, ProjectStart, ProjectDuration, ProjectCompletion,
    ProjectResources,
    // link (its title location is the idea's name)
    Direction, ArrowStyle, LineColorAlgorithm, UseGraduatedLineWidth, LineStyle, IsReference,
    TitleFillColorAlgorithm, Points, IsLastItem,
    Count
};

// The name a file gives the attribute.
const QString &nodeAttributeName(NodeAttribute attribute);
// The attribute a file gives that name, or NodeAttribute::Count for any other name.
NodeAttribute nodeAttributeNamed(QStringView name);

// Whether the readers take the attributes of a child element of this tag only through
// ElementAttributes: the ideas and links.
bool attributesReadThroughElementAttributes(const QString &tag);

// An attribute of an element that a file reader read apart from the element's tree, leaving
// the element without attributes: making a tree node per attribute costs more than reading
// the rest of the element.
struct AttributeReadApart
{
    NodeAttribute attribute;
    // Set for the names the readers never ask for.
    QString otherName;
    QString value;
};

// An idea or link element's attributes, found once for all its class levels while its node
// reads it. Each lookup by name touches the element's scattered attribute table afresh, and
// the readers ask for about twice as many names as a written element carries; here the names
// the writer usually gives are looked up first, and once as many have been found as the
// element has attributes, every other name is known absent without a lookup. The answers are
// those of readAttribute by name for any element, whatever its attributes and their order.
// While one lives, an AttributeSource on its element answers from it; it is made on the
// stack around a node's read and ends with it.
class ElementAttributes
{
public:
    enum Kind { IdeaElement, LinkElement };

    ElementAttributes(const QDomElement &element, Kind kind);
    // For an element whose attributes, all of them, were read apart from it.
    ElementAttributes(const QDomElement &element, const AttributeReadApart *begin, const AttributeReadApart *end);
    ~ElementAttributes();
    ElementAttributes(const ElementAttributes &) = delete;
    ElementAttributes &operator=(const ElementAttributes &) = delete;

    bool read(NodeAttribute attribute, QString &value) const;

    // The one living for element on this thread, or none.
    static const ElementAttributes *of(const QDomElement &element);

private:
    static constexpr int AttributeCount = int(NodeAttribute::Count);

    // Per attribute: where its value is kept, or one of these.
    static constexpr quint8 NotSearched = 0xFF;
    static constexpr quint8 Absent = 0xFE;

    QDomElement m_element;
    const ElementAttributes *m_previous;
    bool m_complete = false;
    quint8 m_slots[AttributeCount];
    QVarLengthArray<QString, 32> m_values;
};

// A reader's view of its element's attributes: the ones found once for it when they live,
// looked for once per reader rather than per name; else lookups by name.
class AttributeSource
{
public:
    explicit AttributeSource(const QDomElement &element)
        : m_element(element)
        , m_attributes(ElementAttributes::of(element))
    {
    }

    bool read(NodeAttribute attribute, QString &value) const
    {
        return m_attributes ? m_attributes->read(attribute, value)
                            : readAttribute(m_element, nodeAttributeName(attribute), value);
    }

private:
    const QDomElement &m_element;
    const ElementAttributes *m_attributes;
};

} // namespace Document
} // namespace Orvan
