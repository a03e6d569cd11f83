/*
 * Answers and changes the per-kind idea defaults, with entry() as the one way to a kind's record.
 * For a kind without a record the getters give a fallback and the setters do nothing. The slots
 * for all kinds call the one-kind slot for each kind in the table, and the font attribute slots
 * change a copy of the font and pass it to setDefaultIdeaFont, so comparing, storing and
 * announcing happen in the one-kind setters. setIdeaStyles stands apart: it replaces whole records
 * and announces them without comparing.
 */
#include "document/styles/IdeaMapStyle.h"

#include "document/styles/StyleDefaults.h"

namespace Orvan {
namespace Document {

// The pointer leads into the map, and the non-const find first detaches it from copies handed out
// by ideaStyles(), so those do not change. Use the pointer at once and do not keep it: a receiver
// of a signal may alter or copy the map.
IdeaStyle *IdeaMapStyle::entry(int kind)
{
    auto it = m_ideaStyles.find(kind);
    return it == m_ideaStyles.end() ? nullptr : &it.value();
}

// constFind does not detach, so reading never copies a map that is shared.
const IdeaStyle *IdeaMapStyle::entry(int kind) const
{
    auto it = m_ideaStyles.constFind(kind);
    return it == m_ideaStyles.constEnd() ? nullptr : &it.value();
}

// --- getters ---

QColor IdeaMapStyle::defaultIdeaFillColor(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->fillColor : QColor(Qt::white);
}

QColor IdeaMapStyle::defaultIdeaLineColor(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->lineColor : QColor(Qt::white);
}

// Black text goes with the white fallback fill, so an idea without a record stays readable.
QColor IdeaMapStyle::defaultIdeaTextColor(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->textColor : QColor(Qt::black);
}

int IdeaMapStyle::defaultIdeaFillStyle(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->fillStyle : 0;
}

QFont IdeaMapStyle::defaultIdeaFont(int kind) const
{
    const IdeaStyle *style = entry(kind);
    // The application font is also what changeIdeaFont starts from when the kind has no record.
    return style ? style->font : applicationFont();
}

QString IdeaMapStyle::defaultIdeaShapeName(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->shapeName : defaultShapeName(IdeaNodeTypes::Text);
}

QUuid IdeaMapStyle::defaultIdeaShapeUuid(int kind) const
{
    const IdeaStyle *style = entry(kind);
    // A null id can be told apart with isNull().
    return style ? style->shapeUuid : QUuid();
}

int IdeaMapStyle::defaultIdeaTitleAlignment(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style ? style->titleLocation : 0;
}

bool IdeaMapStyle::showIdeaTypeLabel(int kind) const
{
    const IdeaStyle *style = entry(kind);
    return style && style->showTypeLabel;
}

QList<int> IdeaMapStyle::showIdeaTypeLabels() const
{
    QList<int> kinds;
    // The order comes from the kind table and not from the map, whose keys are sorted by number.
    // The const local also keeps the range loop from detaching the list.
    const QList<int> all = IdeaNodeTypes::allTypes();
    for (int kind : all) {
        if (showIdeaTypeLabel(kind))
            kinds << kind;
    }
    return kinds;
}

// --- per-kind setters ---

void IdeaMapStyle::setDefaultIdeaFillColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour)
{
    IdeaStyle *style = entry(kind);
    // The null test has to come first, since assign takes a reference into the record. assign
    // answers true only when the value differed, which keeps equal values silent and stops two
    // objects that follow each other from signalling in a circle.
    if (style && assign(style->fillColor, colour))
        emit defaultIdeaFillColorChanged(kind, colour);
}

void IdeaMapStyle::setDefaultIdeaLineColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour)
{
    IdeaStyle *style = entry(kind);
    if (style && assign(style->lineColor, colour))
        emit defaultIdeaLineColorChanged(kind, colour);
}

void IdeaMapStyle::setDefaultIdeaTextColor(IdeaNodeTypes::IdeaNodeType kind, const QColor &colour)
{
    IdeaStyle *style = entry(kind);
    if (style && assign(style->textColor, colour))
        emit defaultIdeaTextColorChanged(kind, colour);
}

void IdeaMapStyle::setDefaultIdeaFillStyle(IdeaNodeTypes::IdeaNodeType kind, UIUtil::FillStyleEnum::FillStyle fill)
{
    IdeaStyle *style = entry(kind);
    // The field is an int, so the enum is converted to give assign two values of the same type.
    if (style && assign(style->fillStyle, int(fill)))
        emit defaultIdeaFillStyleChanged(kind, fill);
}

void IdeaMapStyle::setDefaultIdeaFont(IdeaNodeTypes::IdeaNodeType kind, const QFont &font)
{
    IdeaStyle *style = entry(kind);
    // The whole font is compared, so a change in any one attribute announces the complete font.
    if (style && assign(style->font, font))
        emit defaultIdeaFontChanged(kind, font);
}

void IdeaMapStyle::setDefaultIdeaShapeUuid(IdeaNodeTypes::IdeaNodeType kind, const QUuid &id)
{
    IdeaStyle *style = entry(kind);
    if (style && assign(style->shapeUuid, id))
        emit defaultIdeaShapeUuidChanged(kind, id);
}

void IdeaMapStyle::setDefaultIdeaShapeName(IdeaNodeTypes::IdeaNodeType kind, const QString &name)
{
    IdeaStyle *style = entry(kind);
    if (style && assign(style->shapeName, name))
        emit defaultIdeaShapeNameChanged(kind, name);
}

void IdeaMapStyle::setDefaultIdeaTitleAlignment(IdeaNodeTypes::IdeaNodeType kind,
                                                Global::Enums::TitleLocation location)
{
    IdeaStyle *style = entry(kind);
    if (style && assign(style->titleLocation, int(location)))
        emit defaultIdeaTitleAlignmentChanged(kind, location);
}

void IdeaMapStyle::setShowIdeaTypeLabel(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    IdeaStyle *style = entry(kind);
    // Unlike the other per-kind signals this one passes the kind as the enum.
    if (style && assign(style->showTypeLabel, on))
        emit showIdeaTypeLabelsChanged(kind, on);
}

// --- all kinds ---

namespace {
// Visits each kind in the table, with or without a record; the one-kind slots skip those without.
// The table holds ints, so each is cast to the enum that the slots expect.
template <typename Apply>
void forEveryIdeaKind(Apply apply)
{
    const QList<int> kinds = IdeaNodeTypes::allTypes();
    for (int kind : kinds)
        apply(IdeaNodeTypes::IdeaNodeType(kind));
}
} // namespace

void IdeaMapStyle::setDefaultIdeaFillColor(const QColor &colour)
{
    // The second argument selects the one-kind overload. Signals go out between the kinds, so a
    // receiver that reads another kind during the call may still find its old value.
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFillColor(kind, colour); });
}

void IdeaMapStyle::setDefaultIdeaLineColor(const QColor &colour)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaLineColor(kind, colour); });
}

void IdeaMapStyle::setDefaultIdeaTextColor(const QColor &colour)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaTextColor(kind, colour); });
}

void IdeaMapStyle::setDefaultIdeaFillStyle(UIUtil::FillStyleEnum::FillStyle fill)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFillStyle(kind, fill); });
}

void IdeaMapStyle::setDefaultIdeaFont(const QFont &font)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFont(kind, font); });
}

void IdeaMapStyle::setDefaultIdeaTitleAlignment(Global::Enums::TitleLocation location)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaTitleAlignment(kind, location); });
}

// --- font attributes ---

template <typename Change>
void IdeaMapStyle::changeIdeaFont(IdeaNodeTypes::IdeaNodeType kind, Change change)
{
    // Works on a copy, so the stored font still has its old value when setDefaultIdeaFont compares
    // the two; changing the record in place would make them equal and suppress the signal. The
    // template is defined in this file, so its callers have to be here as well.
    QFont font = defaultIdeaFont(kind);
    change(font);
    setDefaultIdeaFont(kind, font);
}

void IdeaMapStyle::setDefaultIdeaFontSize(IdeaNodeTypes::IdeaNodeType kind, int pointSize)
{
    // Qt expects a point size above zero.
    changeIdeaFont(kind, [pointSize](QFont &font) { font.setPointSize(pointSize); });
}

void IdeaMapStyle::adjustDefaultIdeaFontSize(IdeaNodeTypes::IdeaNodeType kind, double factor)
{
    // The cast cuts the fraction off: 11 points times 1.5 is 16.5 and becomes 16. Shrinking and
    // growing again need not return to the start: 11 times 0.5 gives 5, and 5 times 2 gives 10.
    changeIdeaFont(kind, [factor](QFont &font) { font.setPointSize(int(font.pointSize() * factor)); });
}

void IdeaMapStyle::setDefaultIdeaFontUnderline(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    changeIdeaFont(kind, [on](QFont &font) { font.setUnderline(on); });
}

void IdeaMapStyle::setDefaultIdeaFontBold(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    changeIdeaFont(kind, [on](QFont &font) { font.setWeight(on ? QFont::Bold : QFont::Normal); });
}

void IdeaMapStyle::setDefaultIdeaFontItalic(IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    // An oblique font becomes normal or italic here, as only those two styles are set.
    changeIdeaFont(kind, [on](QFont &font) { font.setStyle(on ? QFont::StyleItalic : QFont::StyleNormal); });
}

void IdeaMapStyle::setDefaultIdeaFontFamily(IdeaNodeTypes::IdeaNodeType kind, const QString &family)
{
    // Capturing by reference is enough, because the change runs before changeIdeaFont returns.
    changeIdeaFont(kind, [&family](QFont &font) { font.setFamily(family); });
}

void IdeaMapStyle::setDefaultIdeaFontSize(int pointSize)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFontSize(kind, pointSize); });
}

void IdeaMapStyle::adjustDefaultIdeaFontSize(double factor)
{
    // With a factor of 1.5, a kind at 10 points goes to 15 and one at 20 goes to 30.
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { adjustDefaultIdeaFontSize(kind, factor); });
}

void IdeaMapStyle::setDefaultIdeaFontUnderline(bool on)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFontUnderline(kind, on); });
}

void IdeaMapStyle::setDefaultIdeaFontBold(bool on)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFontBold(kind, on); });
}

void IdeaMapStyle::setDefaultIdeaFontItalic(bool on)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFontItalic(kind, on); });
}

void IdeaMapStyle::setDefaultIdeaFontFamily(const QString &family)
{
    forEveryIdeaKind([&](IdeaNodeTypes::IdeaNodeType kind) { setDefaultIdeaFontFamily(kind, family); });
}

void IdeaMapStyle::setIdeaStyles(const QMap<int, IdeaStyle> &styles)
{
    for (auto it = styles.constBegin(); it != styles.constEnd(); ++it) {
        // A given kind unknown to this style is skipped, so the set of kinds stays the same.
        IdeaStyle *style = entry(it.key());
        if (!style)
            continue;
        // The addresses are equal when the given map is this style's own; then there is nothing to
        // copy.
        if (style != &it.value())
            *style = it.value();
        // A copy, since a receiver may change the map; announced whether or not anything
        // changed, so every idea of the kind refreshes.
        const IdeaStyle now = *style;
        const int kind = it.key();
        // The record is complete before the first signal, so a receiver that reads other values of
        // this kind gets the new ones. Kinds later in the given map still have their old records
        // at this point.
        emit showIdeaTypeLabelsChanged(IdeaNodeTypes::IdeaNodeType(kind), now.showTypeLabel);
        emit defaultIdeaFillColorChanged(kind, now.fillColor);
        emit defaultIdeaTextColorChanged(kind, now.textColor);
        emit defaultIdeaFillStyleChanged(kind, now.fillStyle);
        emit defaultIdeaFontChanged(kind, now.font);
        emit defaultIdeaShapeUuidChanged(kind, now.shapeUuid);
        emit defaultIdeaShapeNameChanged(kind, now.shapeName);
        emit defaultIdeaTitleAlignmentChanged(kind, now.titleLocation);
    }
}

} // namespace Document
} // namespace Orvan
