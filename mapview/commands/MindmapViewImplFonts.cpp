// The text-format commands of the map: the font, its family, size, weight, slant, underline
// and text colour of the selected ideas and links, or, with nothing selected, of every idea
// kind's default; the font state the ribbon shows; and the size commands of the shapes.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/DrawableNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::Node;

namespace {

// The idea kind whose defaults the state queries report when nothing is selected.
constexpr int kDefaultsKind = Document::IdeaNodeTypes::Text;
// Medium itself does not count as bold, DemiBold and heavier do.
constexpr int kBoldAbove = QFont::Medium;

} // namespace

// --- state queries ---

QFont MindmapViewImpl::currentFont(bool &same) const
{
    // The whole fonts are compared, so items differing only in size or underline already clear the
    // flag. The first item's font is returned either way, and an empty selection counts as
    // uniform, with the style's default for its font.
    same = true;
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    if (items.isEmpty())
        return m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaFont(kDefaultsKind) : QFont();
    const QFont first = items.constFirst()->font();
    for (const DrawableNode *item : items) {
        if (item->font() != first) {
            same = false;
            break;
        }
    }
    return first;
}

QFont MindmapViewImpl::currentFont() const
{
    bool same = true;
    return currentFont(same);
}

// Equal fonts settle the answer at once. Otherwise the families are compared alone, since the
// fonts may differ in something else: one family at 10 and 12 points still gives its name, two
// families give an empty string.
QString MindmapViewImpl::currentFontFamily() const
{
    bool same = true;
    const QFont font = currentFont(same);
    if (same)
        return font.family();
    for (const DrawableNode *item : selectedNodes(Node::DrawableNodeType)) {
        if (item->font().family() != font.family())
            return QString();
    }
    return font.family();
}

// Works as the family query does, with -1 for mixed sizes: 10 and 12 points give -1, while 10
// points in two families give 10. Qt also reports -1 for a font whose size was set in pixels.
int MindmapViewImpl::currentFontSize() const
{
    bool same = true;
    const QFont font = currentFont(same);
    if (same)
        return font.pointSize();
    for (const DrawableNode *item : selectedNodes(Node::DrawableNodeType)) {
        if (item->font().pointSize() != font.pointSize())
            return -1;
    }
    return font.pointSize();
}

QColor MindmapViewImpl::currentTextColor(bool &same) const
{
    same = true;
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    if (items.isEmpty())
        return m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaTextColor(kDefaultsKind) : QColor(Qt::black);
    QColor first;
    for (const DrawableNode *item : items) {
        const QColor colour = item->textColor();
        // An item without a valid colour takes no part in the comparison. If no item has one, the
        // result is an invalid colour with the flag still true, so callers need to check the
        // colour too.
        if (!colour.isValid())
            continue;
        if (!first.isValid())
            first = colour;
        else if (colour != first)
            same = false;
    }
    return first;
}

QColor MindmapViewImpl::currentTextColor() const
{
    bool same = true;
    return currentTextColor(same);
}

// Answers in three states: 1 when the reader holds for every selected item, 0 when it holds for
// none, -1 when they differ. With nothing selected the default font is read, which cannot be
// mixed. The template is defined in this source file, so it can be used only where this definition
// is visible.
template <typename Reader>
int MindmapViewImpl::selectedFontFlag(Reader read) const
{
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    if (items.isEmpty()) {
        const QFont font = m_ideaMapStyle ? m_ideaMapStyle->defaultIdeaFont(kDefaultsKind) : QFont();
        return read(font) ? 1 : 0;
    }
    const bool first = read(items.constFirst()->font());
    for (const DrawableNode *item : items) {
        if (read(item->font()) != first)
            return -1;
    }
    return first ? 1 : 0;
}

int MindmapViewImpl::isFontBold() const
{
    return selectedFontFlag([](const QFont &font) { return font.weight() > kBoldAbove; });
}

int MindmapViewImpl::isFontItalic() const
{
    // An oblique font counts as italic as well.
    return selectedFontFlag([](const QFont &font) { return font.style() != QFont::StyleNormal; });
}

int MindmapViewImpl::isFontUnderline() const
{
    return selectedFontFlag([](const QFont &font) { return font.underline(); });
}

bool MindmapViewImpl::canFormatText() const
{
    // No selection is asked for, because without one the format commands change the defaults
    // instead.
    return !isEditBlocked();
}

// --- format commands ---

template <typename ItemSetter, typename DefaultSetter>
void MindmapViewImpl::formatItems(const QString &text, bool resizes, ItemSetter perItem, DefaultSetter perDefault)
{
    if (isEditBlocked())
        return;
    // With nothing selected only the default setter runs, on the style; the item setter is for the
    // selection alone. Each command therefore has to supply both.
    if (!hasSelection()) {
        const SelectionCommand step(this, text);
        if (m_ideaMapStyle)
            perDefault(m_ideaMapStyle.data());
        return;
    }
    // Lives to the end of the function, so the rearrangement below falls within the same step as
    // the change that called for it.
    const SelectionCommand step(this, text, SelectionCommand::Batched);
    for (DrawableNode *item : selectedNodes(Node::DrawableNodeType))
        perItem(item);
    // A new size changes the ideas' extent, and so their trees' arrangement.
    if (resizes && isAnimated())
        rearrangeSelectedCentralIdeas();
}

void MindmapViewImpl::setItemsFont(const QFont &font)
{
    // The setters may capture by reference, as formatItems() calls them before it returns and
    // keeps neither.
    formatItems(
        tr("change font"), true, [&](DrawableNode *item) { item->setFont(font); },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFont(font); });
}

void MindmapViewImpl::setItemsFontFamily(const QString &family)
{
    // Nothing to change leaves no step at all.
    if (family == currentFontFamily())
        return;
    formatItems(
        tr("set font family"), false, [&](DrawableNode *item) { item->setFontFamily(family); },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFontFamily(family); });
}

void MindmapViewImpl::setItemsFontBold(bool on)
{
    formatItems(
        tr("set bold"), false, [&](DrawableNode *item) { item->setFontWeight(on); },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFontBold(on); });
}

void MindmapViewImpl::setItemsFontItalic(bool on)
{
    formatItems(
        tr("set italic"), false, [&](DrawableNode *item) { item->setFontStyle(on); },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFontItalic(on); });
}

void MindmapViewImpl::setItemsFontUnderline(bool on)
{
    formatItems(
        tr("set underlined"), false, [&](DrawableNode *item) { item->setFontUnderline(on); },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFontUnderline(on); });
}

void MindmapViewImpl::setItemsFontSize(int pointSize)
{
    // Qt requires a point size above zero. This also stops the -1 that currentFontSize() gives for
    // mixed sizes from being set as a size.
    if (pointSize <= 0)
        return;
    formatItems(
        tr("change font size"), true,
        [&](DrawableNode *item) {
            // Each item's own font is copied and only its size changed, so family, weight and
            // slant stay as they differ from item to item.
            QFont font = item->font();
            font.setPointSize(pointSize);
            item->setFont(font);
        },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaFontSize(pointSize); });
}

void MindmapViewImpl::setItemsTextColor(const QColor &colour)
{
    formatItems(
        tr("change text color"), false,
        [&](DrawableNode *item) {
            // The automatic colour is switched off before the colour is set, so that the item is
            // already on a colour of its own when the chosen one arrives.
            if (item->useAutomaticTextColor())
                item->setAutomaticTextColor(false);
            item->setTextColor(colour);
        },
        [&](Document::IdeaMapStyle *style) { style->setDefaultIdeaTextColor(colour); });
}

void MindmapViewImpl::enlargeFont()
{
    // The new size is left to each item, so a mixed selection is not brought to one size as
    // setItemsFontSize() does.
    formatItems(
        tr("enlarge font"), true, [](DrawableNode *item) { item->increaseFontSize(); },
        [](Document::IdeaMapStyle *style) { style->adjustDefaultIdeaFontSize(1.1); });
}

void MindmapViewImpl::shrinkFont()
{
    formatItems(
        tr("shrink font"), true, [](DrawableNode *item) { item->decreaseFontSize(); },
        [](Document::IdeaMapStyle *style) { style->adjustDefaultIdeaFontSize(0.9); });
}

// --- size commands ---

void MindmapViewImpl::resizeItems(const QString &text, void (Canvas::*command)())
{
    // The canvas must be checked before the command is called through it. The command takes no
    // items: it works on what the canvas holds selected, and unlike formatItems() there are no
    // defaults to fall back on.
    if (isEditBlocked() || !m_canvas)
        return;
    const SelectionCommand step(this, text);
    (m_canvas.data()->*command)();
    if (isAnimated())
        rearrangeSelectedCentralIdeas();
}

void MindmapViewImpl::editExpand()
{
    resizeItems(tr("Expand items"), &Canvas::enlargeSelectedItems);
}

void MindmapViewImpl::editShrink()
{
    resizeItems(tr("Shrink items"), &Canvas::shrinkSelectedItems);
}

void MindmapViewImpl::editFitTitle()
{
    // Fitting the shape to its title shrinks it, and is undone under that name.
    resizeItems(tr("Shrink items"), &Canvas::titleFitSelectedItems);
}

bool MindmapViewImpl::canExpand() const
{
    // A selection is required here, unlike in canFormatText(), since the size commands have only
    // selected items to act on.
    return hasSelection() && !isEditBlocked();
}

} // namespace MMView
} // namespace Orvan
