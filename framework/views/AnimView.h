#pragma once

#include <QPointer>

class QMenu;
class QObject;
class QWidget;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace AnimMan {

// Mix-in of the views the animation manager drives: the arranging animation (one undo
// step per run), a single arrangement, and continuous automatic arrangement.
class AnimView
{
public:
    explicit AnimView(QObject *container);
    virtual ~AnimView();

    virtual bool isAnimating() const = 0;
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
    virtual void autoArrange() = 0;
    virtual bool isContinuousAutoArrange() const = 0;
    virtual void setContinuousAutoArrange(bool on) = 0;

    // Reach the window's animation manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);
    void addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly);
    void addToContextMenu(QMenu *menu, bool readOnly);

private:
    QPointer<QObject> m_container;
};

} // namespace AnimMan
} // namespace Orvan
