/*
 * Maps attribute names to NodeAttribute values and back, and gathers an element's attributes once
 * so that several readers can share them. An ElementAttributes fills one slot per attribute,
 * either by looking names up in a set order or from a run already read apart, and then makes
 * itself the thread's current one. AttributeSource finds it through of() and asks read(), which
 * answers from the slots and falls back to a lookup by name only where the search left a question
 * open. Living objects form a stack through m_previous, so they must end in the reverse of the
 * order in which they were made.
 */
#include "document/model/ReadAttribute.h"

#include <QDomNamedNodeMap>
#include <QHash>

#include <algorithm>
#include <iterator>

namespace Orvan {
namespace Document {

namespace {
using ReadAttr = NodeAttribute;

// The innermost living ElementAttributes on this thread; the outer ones are reached through its
// m_previous chain.
thread_local const ElementAttributes *t_currentAttributes = nullptr;

const QString *nodeAttributeNames()
{
    // In the order of NodeAttribute.
    static const QString names[] = {
        QStringLiteral("title"), QStringLiteral("id"),
        QStringLiteral("visibleonlayerv"), QStringLiteral("visiblev"), QStringLiteral("showtextv"),
        QStringLiteral("showintextviewv"), QStringLiteral("neighboursv"), QStringLiteral("linecolor"),
        QStringLiteral("textcolor"), QStringLiteral("fillcolor"), QStringLiteral("useautomaticfillcolor"),
        QStringLiteral("useautomatictextcolor"), QStringLiteral("font"), QStringLiteral("linewidth"),
        QStringLiteral("fillstyle"), QStringLiteral("isstyle"), QStringLiteral("islocked"),
        QStringLiteral("dateadded"), QStringLiteral("datemodified"), QStringLiteral("datevisited"),
        QStringLiteral("visibleonlayer"), QStringLiteral("visible"), QStringLiteral("showtext"),
        QStringLiteral("neighbours"),
        QStringLiteral("xyzv"), QStringLiteral("iscentralv"), QStringLiteral("priorityv"),
        QStringLiteral("levelv"), QStringLiteral("orientationv"), QStringLiteral("showtitleintextviewv"),
        QStringLiteral("subtreestylev"), QStringLiteral("requiredwordcountv"),
        QStringLiteral("iscentralidea"), QStringLiteral("subtreestyle"), QStringLiteral("requiredwordcount"),
        QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("showtitleintextview"),
        QStringLiteral("priority"), QStringLiteral("level"), QStringLiteral("shapeid"),
        QStringLiteral("exampoints"), QStringLiteral("shapenodeid"), QStringLiteral("titlelocation"),
        QStringLiteral("orientation"), QStringLiteral("matrix"), QStringLiteral("showintoc"),
        QStringLiteral("hasseparatetitle"), QStringLiteral("taskdone"), QStringLiteral("status"),
        QStringLiteral("phrasecontext"), QStringLiteral("url"), QStringLiteral("contained"),
        QStringLiteral("reftype"), QStringLiteral("caption"), QStringLiteral("printsize"),
        QStringLiteral("imageset"), QStringLiteral("framewidth"), QStringLiteral("tableset"),
        QStringLiteral("projectitemtype"), QStringLiteral("projectitemautostart"),
        QStringLiteral("projectitemstart"), QStringLiteral("projectitemduration"),
        QStringLiteral("projectitemcompletion"), QStringLiteral("projectitemresources"),
        QStringLiteral("direction"), QStringLiteral("arrowstyle"), QStringLiteral("linecoloralgorithm"),
        QStringLiteral("usegraduatedlinewidth"), QStringLiteral("linestyle"), QStringLiteral("isref"),
        QStringLiteral("titlefillcoloralgorithm"), QStringLiteral("points"), QStringLiteral("islastitem"),
    };
    // Checks the number of names only. Two names in swapped places would still compile and make
    // each attribute read the other's value, so insert a name at the same place as its enum value.
    static_assert(std::size(names) == std::size_t(ReadAttr::Count), "one name per attribute");
    return names;
}

// The names each kind's readers ask for: first those the writer gives most elements, then the
// others, each group in the order the writer gives them. The order decides only how soon the
// search can stop and how well it follows the element's memory, which the parser filled in
// the file's order.
const ReadAttr IdeaSearchOrder[] = {
    ReadAttr::Id, ReadAttr::Title, ReadAttr::LineColor, ReadAttr::FillColor, ReadAttr::DateModified,
    ReadAttr::Neighbours, ReadAttr::VisibleOnLayerList, ReadAttr::VisibleList, ReadAttr::ShowTextList,
    ReadAttr::NeighboursList, ReadAttr::ShapeId, ReadAttr::IsCentralIdea, ReadAttr::Priority,
    ReadAttr::ShapeNodeId, ReadAttr::TitleLocation, ReadAttr::X, ReadAttr::Y, ReadAttr::Z, ReadAttr::Matrix,
    ReadAttr::XyzList, ReadAttr::IsCentralList, ReadAttr::PriorityList, ReadAttr::LevelList,
    ReadAttr::SubtreeStyleList, ReadAttr::OrientationList, ReadAttr::ShowTitleInTextViewList,
    ReadAttr::RequiredWordCountList,
    ReadAttr::FillStyle, ReadAttr::Font, ReadAttr::LineWidth, ReadAttr::TextColor,
    ReadAttr::UseAutomaticFillColor, ReadAttr::UseAutomaticTextColor, ReadAttr::VisibleOnLayer,
    ReadAttr::Visible, ReadAttr::ShowText, ReadAttr::IsStyle, ReadAttr::IsLocked, ReadAttr::DateAdded,
    ReadAttr::DateVisited, ReadAttr::ShowInTextViewList, ReadAttr::SubtreeStyle, ReadAttr::Orientation,
    ReadAttr::Level, ReadAttr::ShowInToc, ReadAttr::ShowTitleInTextView, ReadAttr::HasSeparateTitle,
    ReadAttr::TaskDone, ReadAttr::Status, ReadAttr::ExamPoints, ReadAttr::RequiredWordCount,
    ReadAttr::PhraseContext, ReadAttr::Url, ReadAttr::Contained, ReadAttr::RefType, ReadAttr::Caption,
    ReadAttr::ImageSet, ReadAttr::TableSet, ReadAttr::PrintSize, ReadAttr::FrameWidth,
    ReadAttr::ProjectType, ReadAttr::ProjectAutoStart, ReadAttr::ProjectStart, ReadAttr::ProjectDuration,
    ReadAttr::ProjectCompletion, ReadAttr::ProjectResources,
};

// In either search order a name may stand only once: a second entry would store its value twice,
// and the count could then be reached while a real attribute is still unfound. A name left out
// costs speed but not correctness, since read() looks it up later if the search was not complete.
const ReadAttr LinkSearchOrder[] = {
    ReadAttr::Id, ReadAttr::Title, ReadAttr::LineWidth, ReadAttr::FillColor, ReadAttr::Neighbours,
    ReadAttr::VisibleOnLayerList, ReadAttr::VisibleList, ReadAttr::ShowTextList, ReadAttr::NeighboursList,
    ReadAttr::TitleLocation, ReadAttr::Points, ReadAttr::LineColorAlgorithm,
    ReadAttr::UseGraduatedLineWidth, ReadAttr::TitleFillColorAlgorithm,
    ReadAttr::FillStyle, ReadAttr::Font, ReadAttr::LineColor, ReadAttr::TextColor,
    ReadAttr::UseAutomaticFillColor, ReadAttr::UseAutomaticTextColor, ReadAttr::VisibleOnLayer,
    ReadAttr::Visible, ReadAttr::ShowText, ReadAttr::IsStyle, ReadAttr::IsLocked, ReadAttr::DateAdded,
    ReadAttr::DateModified, ReadAttr::DateVisited, ReadAttr::ShowInTextViewList, ReadAttr::Direction,
    ReadAttr::ArrowStyle, ReadAttr::LineStyle, ReadAttr::IsReference, ReadAttr::IsLastItem,
};
} // namespace

const QString &nodeAttributeName(NodeAttribute attribute)
{
    // The index must be below Count, which has no name of its own.
    return nodeAttributeNames()[int(attribute)];
}

NodeAttribute nodeAttributeNamed(QStringView name)
{
    // Built once, on first use. The keys are views into the static name table, which lives as long
    // as the program, so no text is copied. Matching is exact, including case: "title" gives
    // Title, while "Title" gives Count.
    static const QHash<QStringView, int> indexes = [] {
        QHash<QStringView, int> byName;
        const QString *names = nodeAttributeNames();
        for (int i = 0; i < int(ReadAttr::Count); ++i)
            byName.insert(QStringView(names[i]), i);
        return byName;
    }();
    return ReadAttr(indexes.value(name, int(ReadAttr::Count)));
}

ElementAttributes::ElementAttributes(const QDomElement &element, Kind kind)
    : m_element(element)
    , m_previous(t_currentAttributes)
{
    // NotSearched differs from Absent: the search may stop early or not list a name, and such a
    // slot says nothing yet about the element.
    std::fill(std::begin(m_slots), std::end(m_slots), NotSearched);
    const int count = element.attributes().length();
    const auto search = [&](const ReadAttr *begin, const ReadAttr *end) {
        QString value;
        // Stops as soon as every attribute is accounted for. An idea with just id, title and
        // linecolor takes three lookups; one with no attributes takes none. A single name outside
        // the list keeps the count from being reached, so the whole list is then tried.
        for (const ReadAttr *it = begin; it != end && m_values.size() < count; ++it) {
            quint8 &slot = m_slots[int(*it)];
            if (readAttribute(element, nodeAttributeName(*it), value)) {
                // The slot is the position the value is about to take, so it must be set before
                // the append. Positions have to stay below Absent, or a stored value would be
                // taken for a marker.
                slot = quint8(m_values.size());
                m_values.append(std::move(value));
            } else {
                slot = Absent;
            }
        }
    };
    if (kind == IdeaElement)
        search(std::begin(IdeaSearchOrder), std::end(IdeaSearchOrder));
    else
        search(std::begin(LinkSearchOrder), std::end(LinkSearchOrder));
    // Every attribute the element has is among those found: any other name is absent.
    m_complete = m_values.size() == count;
    // Published last, once the slots are filled. If an exception left the constructor earlier, the
    // destructor would not run and a pointer set before would be left dangling.
    t_currentAttributes = this;
}

ElementAttributes::ElementAttributes(const QDomElement &element, const AttributeReadApart *begin,
                                     const AttributeReadApart *end)
    : m_element(element)
    , m_previous(t_currentAttributes)
    , m_complete(true)
{
    // The run holds all the attributes, so whatever it does not name is absent, and read() never
    // needs to turn to the element, which has none.
    std::fill(std::begin(m_slots), std::end(m_slots), Absent);
    for (const AttributeReadApart *it = begin; it != end; ++it) {
        // Count marks a name that the readers never ask for. It has to be skipped, as m_slots ends
        // just before that index.
        if (it->attribute == ReadAttr::Count)
            continue;
        // A name given twice makes the run unreadable by the stream reader; kept once all the same.
        quint8 &slot = m_slots[int(it->attribute)];
        // The first value given for a name is the one kept.
        if (slot != Absent)
            continue;
        slot = quint8(m_values.size());
        // Goes through keptFromTree like the values found by name, so text is copied when a
        // separate heap is in use and shared otherwise.
        m_values.append(keptFromTree(it->value));
    }
    t_currentAttributes = this;
}

ElementAttributes::~ElementAttributes()
{
    // Makes the enclosing element's attributes current again, so a parent's reader can still find
    // them after a child has been read.
    t_currentAttributes = m_previous;
}

bool ElementAttributes::read(NodeAttribute attribute, QString &value) const
{
    const quint8 slot = m_slots[int(attribute)];
    // Both markers lie at the top of the byte's range, so one comparison tells a stored position
    // from them. A present but empty attribute has a position too and returns true with an empty
    // value.
    if (slot < Absent) {
        value = m_values.at(slot);
        return true;
    }
    // When the search was complete, a slot still marked NotSearched also means absent.
    if (slot == Absent || m_complete)
        return false;
    // Reached for a name outside the kind's list on an element that has some attribute the search
    // did not find. The answer is not stored, so asking again repeats the lookup.
    return readAttribute(m_element, nodeAttributeName(attribute), value);
}

const ElementAttributes *ElementAttributes::of(const QDomElement &element)
{
    const ElementAttributes *current = t_currentAttributes;
    // Only the innermost object is compared, not the whole chain. A reader on another element,
    // such as a "nodes" wrapper inside an idea, gets null and reads by name instead of receiving
    // the idea's values.
    return current && current->m_element == element ? current : nullptr;
}

} // namespace Document
} // namespace Orvan
