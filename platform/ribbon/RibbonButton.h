#pragma once

#include <QStringList>
#include <QToolButton>

class QFontMetrics;
class QPainter;
class QRectF;

namespace Orvan {
namespace RibbonKit {

struct RibbonColors;

// The ribbon's tool button. It paints itself from the ribbon's colours in one of three looks:
// large (32-pixel icon with the label under it, as tall as a group's three rows), small
// (16-pixel icon with the label beside it, one row high) and icon only. A button with a
// menu in MenuButtonPopup mode is split: the icon part runs the action, the label or arrow
// part opens the menu.
class RibbonButton : public QToolButton
{
    Q_OBJECT
public:
    enum Look { Large, Small, IconOnly };

    explicit RibbonButton(QWidget *parent = nullptr);

    Look look() const { return m_look; }
    void setLook(Look look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The width this button wants in a look, without changing to it.
    int widthFor(Look look) const;

    // Draws the drop-down arrow of a menu button on a button that opens something else.
    void setDropDownArrow(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    // The button shows and hides with its action, as tool-bar buttons do.
    void actionEvent(QActionEvent *event) override;

private:
    struct PaintState
    {
        bool hover;
        bool down;
        bool menuDown;
        bool checked;
    };
    PaintState paintState() const;
    // The button's background; a split button also marks the part a click would use.
    void paintFrames(QPainter *painter, const RibbonColors &colors, const PaintState &state,
                     const QRect &actionPart, const QRect &menuPart);
    bool hasMenuArrow() const;
    bool isSplit() const;
    QRect menuPartRect() const;
    QStringList largeLabelLines() const;
    // Centred on the point given, in logical pixels.
    void paintIcon(QPainter *painter, const QPointF &centre, bool enabled, bool checked);
    void paintLarge(QPainter *painter);
    void paintCompact(QPainter *painter);

    Look m_look = Small;
    bool m_hoverMenuPart = false;
    bool m_dropDownArrow = false;
};

// A small button that draws a glyph of its own (a group's launcher, a gallery's arrows, the
// zoom steps) on the ribbon's button background, whatever its action's icon.
class RibbonGlyphButton : public QToolButton
{
    Q_OBJECT
public:
    enum Shape { Rounded, Round };

    explicit RibbonGlyphButton(QWidget *parent, Shape shape = Rounded);

protected:
    virtual void paintGlyph(QPainter *painter, const QRectF &rect, const QColor &color) = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
};

} // namespace RibbonKit
} // namespace Orvan
