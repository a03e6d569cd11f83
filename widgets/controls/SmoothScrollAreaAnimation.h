#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVariant>

class QAbstractScrollArea;

namespace Orvan {
namespace UIUtil {

class VariantAnimation;

// Scrolls a scroll area by animating the values of its two scroll bars instead of jumping.
// A scroll asked for while one runs continues from where the view is and decelerates.
// Every operation does nothing once the area is gone.
class SmoothScrollAreaAnimation : public QObject
{
    Q_OBJECT
public:
    SmoothScrollAreaAnimation(QAbstractScrollArea *area, QObject *parent = nullptr);

    // (horizontal, vertical) scroll-bar values.
    QPoint currentPosition() const;
    // (horizontal, vertical) page steps; invalid without an area.
    QSize pageSteps() const;
    VariantAnimation *animation() const { return m_animation; }

    // Brings the rectangle into view: with margins, by the smallest scroll that leaves the
    // margins (each at most half the viewport) around it; without, by putting its top-left
    // corner at the viewport's top-left.
    void ensureVisible(const QRect &rect, bool withMargins, int xMargin, int yMargin);
    void ensureVisible(int x, int y, bool withMargins, int xMargin, int yMargin);

public slots:
    void scrollDown(double pageFraction);
    void scrollUp(double pageFraction);
    void scrollPageDown();
    void scrollPageUp();
    void scrollPageLeft();
    void scrollPageRight();
    void scrollPage(int dx, int dy);
    void scrollBy(int dx, int dy, bool animated);
    void scrollBy(int dx, int dy);
    void scrollTo(int x, int y, bool animated);
    void scrollTo(int x, int y);
    void handleVariantAnimationValueChanged(const QVariant &value);

private:
    void setPosition(const QPoint &pos);
    void animateTo(const QPoint &target);

    QPointer<QAbstractScrollArea> m_area;
    VariantAnimation *m_animation;
};

} // namespace UIUtil
} // namespace Orvan
