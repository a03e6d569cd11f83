/*
 * Shows an idea's word count, its share of the whole tree and its share of the required count as
 * one row of a tree. Texts are worked out from the idea whenever the view asks, while the two
 * totals they are divided by are stored in the row. An edit of the required count goes to the idea
 * first, then updateRequiredWordCount carries the central idea's new total to this row and those
 * below it.
 */
#include "app/properties/IdeaWordCountTreeWidgetItem.h"

#include "core/HeadingIdStyle.h"
#include "document/ideas/IdeaNode.h"

#include <QVector>

namespace Orvan {
namespace DocMan {

namespace {
const int CountedLayer = 0;

// The cast keeps the fraction: 25 of 200 gives "12.50", where int division would give 0. The whole
// must not be 0, so callers test for a total below 1 first.
QString percentOf(int part, int whole)
{
    return QString::number(double(part) / whole * 100, 'f', 2);
}
} // namespace

IdeaWordCountTreeWidgetItem::IdeaWordCountTreeWidgetItem(QObject *parent, Document::IdeaNode *idea)
    : IdeaWordCountTreeWidgetItem(parent, idea, idea ? idea->centralIdea(CountedLayer) : nullptr)
{
}

// The 0 is the item type, so the row starts outside any tree and has to be inserted by its
// creator. Without a central idea the totals are not filled in here.
IdeaWordCountTreeWidgetItem::IdeaWordCountTreeWidgetItem(QObject *parent, Document::IdeaNode *idea,
                                                         Document::IdeaNode *central)
    : QObject(parent)
    , QTreeWidgetItem(0)
    , m_idea(idea)
    , m_central(central)
{
    setFlags(flags() | Qt::ItemIsEditable);
    if (central) {
        m_treeWordCount = central->subtreeWordCount(CountedLayer);
        m_treeRequiredWordCount = central->requiredWordCount(CountedLayer);
    }
}

IdeaWordCountTreeWidgetItem::~IdeaWordCountTreeWidgetItem() = default;

Document::IdeaNode *IdeaWordCountTreeWidgetItem::idea() const
{
    return m_idea.data();
}

// Uses the idea untested, so data checks it first. An invalid result means the column has no text
// of its own and data falls back to the base item; an empty string is a valid, blank text.
QVariant IdeaWordCountTreeWidgetItem::displayText(int column) const
{
    const Document::IdeaNode *idea = m_idea.data();
    const bool central = idea->isCentral(CountedLayer);
    const int words = idea->subtreeWordCount(CountedLayer);
    switch (column) {
    case SectionColumn: {
        if (central)
            return idea->title();
        const QString number = idea->headingIdStyle().format(idea->headingId(CountedLayer), false, true);
        return number.isEmpty() ? idea->title() : number + QLatin1Char(' ') + idea->title();
    }
    case WordCountColumn:
        if (m_treeWordCount < 1)
            return QStringLiteral("%1").arg(words);
        // With 50 words in a tree of 200 this reads 50, a tab, then (25.00%).
        return QStringLiteral("%1\t(%2%)").arg(words).arg(percentOf(words, m_treeWordCount));
    case RequiredColumn:
        return central ? QVariant(idea->requiredWordCount(CountedLayer)) : QVariant();
    case RequiredShareColumn:
        if (!showsRequiredShare())
            return QVariant();
        if (m_treeRequiredWordCount < 1)
            return QString();
        return QStringLiteral("%1%").arg(percentOf(words, m_treeRequiredWordCount));
    default:
        return QVariant();
    }
}

QVariant IdeaWordCountTreeWidgetItem::data(int column, int role) const
{
    if (!m_idea)
        return QTreeWidgetItem::data(column, role);
    if (role == Qt::DisplayRole) {
        const QVariant text = displayText(column);
        // Testing for validity and not emptiness keeps a deliberately blank share from falling
        // back to the base.
        return text.isValid() ? text : QTreeWidgetItem::data(column, role);
    }
    if (role == Qt::TextAlignmentRole && column >= WordCountColumn && column <= RequiredShareColumn)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void IdeaWordCountTreeWidgetItem::setData(int column, int role, const QVariant &value)
{
    // Only an edit of the required column gets through, so setText and the other item setters that
    // store through setData have no effect on these rows.
    if (column != RequiredColumn || role != Qt::EditRole || !m_idea)
        return;
    // Text that is not a number becomes 0.
    const int required = value.toInt();
    // An unchanged value is not written to the idea again.
    if (m_idea->requiredWordCount(CountedLayer) != required)
        m_idea->setRequiredWordCount(CountedLayer, required);
    updateRequiredWordCount();
}

// Starts at this row and goes down, so rows above it are not refreshed. Each row asks its own
// central idea, so the order of the visits does not matter.
void IdeaWordCountTreeWidgetItem::updateRequiredWordCount()
{
    // Without recursion: a chain of ten thousand sections is as deep.
    QVector<IdeaWordCountTreeWidgetItem *> pending{this};
    while (!pending.isEmpty()) {
        IdeaWordCountTreeWidgetItem *row = pending.takeLast();
        const int required = row->m_central ? row->m_central->requiredWordCount(CountedLayer) : 0;
        // A row whose total is already right is not redrawn, but its children are still visited.
        if (required != row->m_treeRequiredWordCount) {
            row->m_treeRequiredWordCount = required;
            // Only the central idea and the first-level sections show the share: redrawing
            // the deeper rows would cost a tree's size for nothing.
            if (row->showsRequiredShare())
                row->emitDataChanged();
        }
        for (int i = 0; i < row->childCount(); ++i) {
            // Items of another kind are passed over together with everything below them.
            if (auto *below = dynamic_cast<IdeaWordCountTreeWidgetItem *>(row->child(i)))
                pending.append(below);
        }
    }
}

bool IdeaWordCountTreeWidgetItem::showsRequiredShare() const
{
    return m_idea && (m_idea->isCentral(CountedLayer) || m_idea->level(CountedLayer) == 2);
}

} // namespace DocMan
} // namespace Orvan
