/*
 * Declares the presentation settings as fields with a getter, a slot and a change signal apiece,
 * so that editing pages or a running presentation can connect to single settings. The values are
 * plain bools, ints and one colour; settings that are enums elsewhere are also held and announced
 * as ints, and only their slots take the enum type. Loading and copying go through the same
 * getters and slots by way of a table in the source file.
 */
#pragma once

#include "core/Enums.h"
#include "document/styles/StyleBase.h"

#include <QColor>

namespace Orvan {
namespace Document {

// A document's settings for presenting the map idea by idea: full screen, fitting,
// rotation, highlighting, mouse control, timing, looping, the control panel, 3-D tilt,
// the splitter layout and the presenter's icon size. Saved as "PresentationStyle".
class PresentationStyle : public StyleBase
{
    Q_OBJECT
public:
    explicit PresentationStyle(QObject *parent = nullptr);
    ~PresentationStyle() override;

    QString elementName() const override;
    Util::VersionId version() const override;

    // Takes over name, description and the tabled settings of the other style; null is ignored.
    void copyFrom(const PresentationStyle *other);

    // The getters return the stored values unchanged and by value, so a caller cannot alter the
    // style through them. Their signatures also matter to the attribute table, which refers to
    // them by member pointer.
    bool presentationUseFullScreen() const { return m_useFullScreen; }
    bool presentationFitMapIntoWindow() const { return m_fitMapIntoWindow; }
    bool presentationUseRotation() const { return m_useRotation; }
    bool presentationAnimateRotation() const { return m_animateRotation; }
    bool presentationHighlightCurrentIdea() const { return m_highlightCurrentIdea; }
    QColor presentationHighlightCurrentIdeaColor() const { return m_highlightColor; }
    int presentationHighlightCurrentIdeaLineWidth() const { return m_highlightLineWidth; }
    bool presentationGrabMouseControl() const { return m_grabMouseControl; }
    int presentationClickActionStyle() const { return m_clickActionStyle; }
    int presentationAnimationTime() const { return m_animationTime; }
    bool presentationAutomatic() const { return m_automatic; }
    bool presentationLoop() const { return m_loop; }
    int presentationIdeaWait() const { return m_ideaWait; }
    int presentationActiveIdeaAngle() const { return m_activeIdeaAngle; }
    // Returns an int although the slot takes the enum, so a caller that hands the value back has
    // to cast it.
    int presentationControlPanelPosition() const { return m_controlPanelPosition; }
    bool presentationUse3DTilt() const { return m_use3DTilt; }
    int presentationSplitterLayout() const { return m_splitterLayout; }
    int presentationIconSize() const { return m_iconSize; }

public slots:
    // The parameter types here must match those given to the setter macros in the source file, and
    // the table refers to these slots by name.
    void setPresentationUseFullScreen(bool on);
    void setPresentationFitMapIntoWindow(bool on);
    void setPresentationUseRotation(bool on);
    void setPresentationAnimateRotation(bool on);
    void setPresentationHighlightCurrentIdea(bool on);
    void setPresentationHighlightCurrentIdeaColor(const QColor &colour);
    void setPresentationHighlightCurrentIdeaLineWidth(int width);
    void setPresentationGrabMouseControl(bool on);
    void setPresentationClickActionStyle(int style);
    void setPresentationAnimationTime(int time);
    void setPresentationAutomatic(bool on);
    void setPresentationLoop(bool on);
    void setPresentationIdeaWait(int wait);
    void setPresentationActiveIdeaAngle(int angle);
    // An unknown position (-1) means top left.
    void setPresentationControlPanelPosition(Orvan::Global::Enums::ControlPanelPosition position);
    void setPresentationUse3DTilt(bool on);
    void setPresentationSplitterLayout(Orvan::Global::Enums::SplitterLayout layout);
    // A tool-button size key of the icon-size table.
    void setPresentationIconSize(int size);

signals:
    // Each signal carries the new value, so a listener need not ask the style for it.
    void presentationUseFullScreenChanged(bool on);
    void presentationFitMapIntoWindowChanged(bool on);
    void presentationUseRotationChanged(bool on);
    void presentationAnimateRotationChanged(bool on);
    void presentationHighlightCurrentIdeaChanged(bool on);
    void presentationHighlightCurrentIdeaColorChanged(const QColor &colour);
    void presentationHighlightCurrentIdeaLineWidthChanged(int width);
    void presentationGrabMouseControlChanged(bool on);
    void presentationClickActionStyleChanged(int style);
    void presentationAnimationTimeChanged(int time);
    void presentationAutomaticChanged(bool on);
    void presentationLoopChanged(bool on);
    void presentationIdeaWaitChanged(int wait);
    void presentationActiveIdeaAngleChanged(int angle);
    // Carries the position actually stored, which is top left when the slot was given -1.
    void presentationControlPanelPositionChanged(int position);
    void presentationUse3DTiltChanged(bool on);
    void presentationSplitterLayoutChanged(int layout);
    void presentationIconSizeChanged(int size);

protected:
    // Adds the settings to the attributes that StyleBase writes for the same element.
    void writeAttributes(QXmlStreamWriter &writer) const override;
    // Returns true for a node that is not an element, and otherwise the result of reading the
    // children.
    bool readAttributes(const QDomNode &node) override;

private:
    // These initialisers are the settings of a new style; loading or copying replaces them
    // afterwards.
    bool m_useFullScreen = true;
    bool m_fitMapIntoWindow = true;
    bool m_useRotation = true;
    bool m_animateRotation = true;
    bool m_highlightCurrentIdea = true;
    // Has no initialiser here because the constructor sets it to black; a default-constructed
    // QColor would be invalid.
    QColor m_highlightColor;
    int m_highlightLineWidth = 3;
    bool m_grabMouseControl = false;
    int m_clickActionStyle = 0;
    int m_animationTime = 2;
    bool m_automatic = false;
    bool m_loop = false;
    int m_ideaWait = 30;
    int m_activeIdeaAngle = 0;
    // Kept as an int; the slot makes sure that -1 does not get in.
    int m_controlPanelPosition = Global::Enums::ControlPanelTopLeft;
    // The constructor replaces this value with presentation3DTiltEnabled(), so changing it here
    // has no effect on a new style.
    bool m_use3DTilt = true;
    int m_splitterLayout = Global::Enums::SplitterLayoutMapText;
    // A key of the button-size table, not a size in pixels; it is saved under the name that
    // UIUtil::buttonSizeName() gives it.
    int m_iconSize = 2;
};

} // namespace Document
} // namespace Orvan
