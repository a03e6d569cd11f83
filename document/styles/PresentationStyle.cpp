/*
 * Keeps the presentation settings of a document and moves them to and from XML. One table,
 * presentationAttributes(), ties an attribute name to a getter and a setter, and writing, reading
 * and copying all run over it. The setters are the place where fields change and signals are tied
 * to fields, so a setting needs a field, a getter, a setter with its signal, and a table row. Name
 * and description are handled by StyleBase and come before the table's settings in all three
 * operations.
 */
#include "document/styles/PresentationStyle.h"

#include "document/styles/StyleAttribute.h"
#include "document/styles/StyleDefaults.h"
#include "richtext/UIHelpers.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Document {

namespace {

using PresT = PresentationStyle;

// The table that writing, reading and copying share. A setting without a row here is neither
// saved, loaded nor copied, even if its getter and setter work. The attribute names are part of
// the saved format: renaming one means that values stored under the old name are no longer found.
const StyleAttributes<PresentationStyle> &presentationAttributes()
{
    namespace E = Global::Enums;
    // Built on the first call and then reused, which avoids depending on the order in which static
    // objects of different source files are initialised. The keyAttribute rows carry a pair of
    // functions that turn the int into a key and back, and the two must be inverse to each other
    // for a value to survive saving and loading.
    static const StyleAttributes<PresentationStyle> rows = {
        boolAttribute("usefullscreen", &PresT::presentationUseFullScreen, &PresT::setPresentationUseFullScreen),
        boolAttribute("fitmapintowindow", &PresT::presentationFitMapIntoWindow,
                      &PresT::setPresentationFitMapIntoWindow),
        boolAttribute("userotation", &PresT::presentationUseRotation, &PresT::setPresentationUseRotation),
        boolAttribute("animaterotation", &PresT::presentationAnimateRotation, &PresT::setPresentationAnimateRotation),
        boolAttribute("highlightcurrentidea", &PresT::presentationHighlightCurrentIdea,
                      &PresT::setPresentationHighlightCurrentIdea),
        colorAttribute("highlightcurrentideacolor", &PresT::presentationHighlightCurrentIdeaColor,
                       &PresT::setPresentationHighlightCurrentIdeaColor),
        intAttribute("highlightcurrentidealinewidth", &PresT::presentationHighlightCurrentIdeaLineWidth,
                     &PresT::setPresentationHighlightCurrentIdeaLineWidth),
        boolAttribute("grabmousecontrol", &PresT::presentationGrabMouseControl,
                      &PresT::setPresentationGrabMouseControl),
        intAttribute("clickactionstyle", &PresT::presentationClickActionStyle,
                     &PresT::setPresentationClickActionStyle),
        intAttribute("animationtime", &PresT::presentationAnimationTime, &PresT::setPresentationAnimationTime),
        boolAttribute("automatic", &PresT::presentationAutomatic, &PresT::setPresentationAutomatic),
        boolAttribute("loop", &PresT::presentationLoop, &PresT::setPresentationLoop),
        intAttribute("ideawait", &PresT::presentationIdeaWait, &PresT::setPresentationIdeaWait),
        intAttribute("activeideaangle", &PresT::presentationActiveIdeaAngle, &PresT::setPresentationActiveIdeaAngle),
        keyAttribute("controlpanelposition", &PresT::presentationControlPanelPosition,
                     &PresT::setPresentationControlPanelPosition, &E::controlPanelPositionToKey,
                     &E::controlPanelPositionFromKey),
        boolAttribute("use3dtilt", &PresT::presentationUse3DTilt, &PresT::setPresentationUse3DTilt, true),
        keyAttribute("splitterlayout", &PresT::presentationSplitterLayout, &PresT::setPresentationSplitterLayout,
                     &E::splitterLayoutToKey, &E::splitterLayoutFromKey, true),
        keyAttribute("iconsize", &PresT::presentationIconSize, &PresT::setPresentationIconSize,
                     &UIUtil::buttonSizeName, &UIUtil::buttonSizeFromName, true),
    };
    return rows;
}

} // namespace

// The tilt starts from the process-wide switch, which takes precedence over the initialiser at the
// field's declaration. A style created after that switch changes can therefore start differently
// from an earlier one.
PresentationStyle::PresentationStyle(QObject *parent)
    : StyleBase(parent, QStringLiteral("default"), QStringLiteral("Default style"))
    , m_highlightColor(Qt::black)
    , m_use3DTilt(presentation3DTiltEnabled())
{
}

PresentationStyle::~PresentationStyle() = default;

QString PresentationStyle::elementName() const
{
    return QStringLiteral("PresentationStyle");
}

Util::VersionId PresentationStyle::version() const
{
    return Util::VersionId(1, 2, 0);
}

// Each entry names the class, the slot, its parameter type, the field and the signal of that
// field, in this order. The splitter layout uses the enum form because its slot takes an enum
// while its field is an int. The control panel position is written out below, since it has to
// replace a value before storing it.
TW_STYLE_SETTER(PresentationStyle, setPresentationUseFullScreen, bool, m_useFullScreen,
                presentationUseFullScreenChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationFitMapIntoWindow, bool, m_fitMapIntoWindow,
                presentationFitMapIntoWindowChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationUseRotation, bool, m_useRotation, presentationUseRotationChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationAnimateRotation, bool, m_animateRotation,
                presentationAnimateRotationChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationHighlightCurrentIdea, bool, m_highlightCurrentIdea,
                presentationHighlightCurrentIdeaChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationHighlightCurrentIdeaColor, const QColor &, m_highlightColor,
                presentationHighlightCurrentIdeaColorChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationHighlightCurrentIdeaLineWidth, int, m_highlightLineWidth,
                presentationHighlightCurrentIdeaLineWidthChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationGrabMouseControl, bool, m_grabMouseControl,
                presentationGrabMouseControlChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationClickActionStyle, int, m_clickActionStyle,
                presentationClickActionStyleChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationAnimationTime, int, m_animationTime,
                presentationAnimationTimeChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationAutomatic, bool, m_automatic, presentationAutomaticChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationLoop, bool, m_loop, presentationLoopChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationIdeaWait, int, m_ideaWait, presentationIdeaWaitChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationActiveIdeaAngle, int, m_activeIdeaAngle,
                presentationActiveIdeaAngleChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationUse3DTilt, bool, m_use3DTilt, presentationUse3DTiltChanged)
TW_STYLE_ENUM_SETTER(PresentationStyle, setPresentationSplitterLayout, Global::Enums::SplitterLayout,
                     m_splitterLayout, presentationSplitterLayoutChanged)
TW_STYLE_SETTER(PresentationStyle, setPresentationIconSize, int, m_iconSize, presentationIconSizeChanged)

void PresentationStyle::setPresentationControlPanelPosition(Global::Enums::ControlPanelPosition position)
{
    // The replacement comes before the comparison, so neither the field nor the signal carries -1:
    // an unknown position is stored and announced as int(ControlPanelTopLeft), any other as its
    // own number. The signal goes out only if assign() returns true.
    const int stored = position == -1 ? int(Global::Enums::ControlPanelTopLeft) : int(position);
    if (assign(m_controlPanelPosition, stored))
        emit presentationControlPanelPositionChanged(stored);
}

void PresentationStyle::writeAttributes(QXmlStreamWriter &writer) const
{
    // The base attributes and the table's rows belong to the same start tag, so both must be
    // written before any child element or text.
    StyleBase::writeAttributes(writer);
    writeStyleAttributes(presentationAttributes(), *this, writer);
}

bool PresentationStyle::readAttributes(const QDomNode &node)
{
    // Text, comments and other nodes that are not elements hold nothing to read and do not count
    // as a failure.
    if (!node.isElement())
        return true;
    const QDomElement element = node.toElement();
    // Only an element with this style's own tag changes the settings. With any other tag they stay
    // as they are, and the node still goes on to readChildAttributes().
    if (element.tagName() == elementName()) {
        // The result of the base call is not used; what this method returns for an element is
        // decided by readChildAttributes() alone.
        StyleBase::readAttributes(node);
        readStyleAttributes(presentationAttributes(), *this, element);
    }
    return readChildAttributes(node);
}

// With a null source nothing changes. Otherwise the name and description are taken over first,
// then the settings that have a row in the table.
void PresentationStyle::copyFrom(const PresentationStyle *other)
{
    if (!other)
        return;
    copyNameAndDescription(other);
    copyStyleAttributes(presentationAttributes(), *this, *other);
}

} // namespace Document
} // namespace Orvan
