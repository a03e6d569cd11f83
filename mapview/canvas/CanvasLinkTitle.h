#pragma once

#include "mapview/canvas/CanvasStateRoot.h"

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QPolygonF>
#include <QUuid>
#include <QVector>

class QBrush;

namespace Orvan {
namespace Document {
class LinkNode;
}
namespace UIUtil {
class VariantAnimation;
}
namespace MMView {

class Canvas;
class CanvasIdeaNode;
class CanvasLinkNode;

// Shows the title of one link. The link item makes it, hands it the path and places it;
// the title keeps its text, font and colours in step with the link node, and lays its
// characters out along the path itself when the title runs along the link.
class CanvasLinkTitle : public QGraphicsTextItem, public CanvasState
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 302 };

    CanvasLinkTitle(Canvas *canvas, Document::LinkNode *link, int layer, const QPolygonF &path);
    ~CanvasLinkTitle() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    // The drawn box, margins included, also where a tilted view scales the text.
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setLinkItem(CanvasLinkNode *item);
    CanvasLinkNode *linkItem() const;
    void setPath(const QPolygonF &path);
    QPolygonF path() const { return m_path; }
    // The text is laid out in a new font by the next measure() that measures, setWrapWidth()
    // or settleLayout(), once.
    void setLinkFont(const QFont &font);
    bool layoutPending() const { return m_layoutLater; }
    // Lays the text out, at the width it had, when a font was set without laying it out;
    // whether it had to.
    bool settleLayout();
    void setFromItem(CanvasIdeaNode *item);
    void setToItem(CanvasIdeaNode *item);
    int location() const { return m_location; }
    int layer() const { return m_layer; }

    virtual void show();
    virtual void hide();
    virtual void updateSize();
    // Measures the natural (unwrapped) layout when text or font changed since; nothing else.
    void measure();
    // The natural size as the title is shown, as bounds() is.
    QRectF naturalBounds() const;
    // Lays the text out this wide as shown, or at its natural width for 0 or less; whether it
    // had to.
    bool setWrapWidth(double width);
    // Whether the title, unwrapped and with its top left corner at this scene point, would
    // collide with the other item.
    bool unwrappedCollidesWith(const QGraphicsItem *other, const QPointF &at) const;
    virtual void setPosition(const QPoint &position);
    virtual void setDepth(double z);
    virtual void setTextFont(const QFont &font);
    virtual void setTextColor(const QColor &colour);
    virtual void setTextHtml(const QString &html);
    // The link's title as the text shown, centred; nothing is done when it stays the same.
    void setTitleText(const QString &title);
    virtual QPoint position() const;
    // The text's area as the title is shown on the map: a tilted view draws it scaled.
    virtual QRectF bounds() const;
    // The font the title is shown in, at the size its depth gives it.
    QFont shownFont() const;
    // How much wider and taller a tilted view draws the title than it is laid out.
    QSizeF shownScale() const { return m_shownScale; }

    // Lays the characters of a title that runs along the link out on the path.
    void layout();
    QString layoutText() const { return m_layoutText; }
    QPolygonF alongPolygon() const { return m_alongPolygon; }
    QList<QPointF> alongPositions() const { return m_alongPositions; }
    QList<double> alongAngles() const { return m_alongAngles; }
    // What the title's background is filled with, in item coordinates.
    QBrush fillBrush() const;
    // The painter multiplies the title by this: the selection pulse's half-strength swing.
    double paintOpacity() const;

    void stateChanged(int flags) override;
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

signals:
    void showLinkTitleEdit();
    void selectedChanged(bool selected);
    void showSelectionContextMenu(const QPoint &screenPos);

public slots:
    void handleLinkTitleChanged(const QUuid &id, const QString &title);
    void handleLinkFontChanged(const QUuid &id, const QFont &font);
    void handleLinkColorChanged(const QUuid &id, const QColor &colour);
    void handleLinkFillColorChanged(const QUuid &id, const QColor &colour);
    void handleLinkTitleLocationChanged(const QUuid &id, int layer, int location);
    void handleIsSelectedChanged(const QUuid &id, bool selected);
    void handleTitleFillColorAlgorithmChanged(const QUuid &id, int layer, int algorithm);
    void handleCanvasBackgroundColorChanged(const QUuid &id, int layer, const QColor &colour);
    void handleUseGraduatedLineWidthChanged(const QUuid &id, int layer, bool on);
    void handleLineWidthChanged(const QUuid &id, int width);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    int currentLayer() const;
    double perspectiveScaleAt(const QPointF &scene) const;
    QFont scaledFont(const QFont &font, double scale) const;
    // Sets the font only when it differs (the text is then measured again); laid out at once,
    // or left for the width that follows.
    void applyFont(const QFont &font, bool layOutLater = false);
    void applyLinkFont();
    // Takes the size the depth gives the title, at this perspective scale: a font, or the
    // link's font drawn scaled.
    void followDepth(double scale, bool layOutLater);
    void setShownScale(const QSizeF &scale);
    static double fontSize(const QFont &font);
    QSizeF shownScaleFor(const QFont &shown);
    void forgetShownScales();
    // The title's area in its own units, margins included, from the text's.
    QRectF box(const QRectF &text) const;
    // An area of the title as it stands on the map, from its top left corner.
    QRectF shown(const QRectF &rect) const;
    void startSelectionPulse();

    QPointer<Document::LinkNode> m_link;
    QPointer<CanvasLinkNode> m_linkItem;
    QColor m_canvasColor = Qt::white;
    QColor m_linkFillColor = Qt::white;
    int m_fillAlgorithm = 2;
    int m_layer = 0;
    bool m_useGraduatedLineWidth = false;
    QPolygonF m_path;
    QPolygonF m_alongPolygon;
    QList<QPointF> m_alongPositions;
    QList<double> m_alongAngles;
    QVector<QFont> m_alongFonts;
    QFont m_linkFont;
    QPointer<CanvasIdeaNode> m_toItem;
    QPointer<CanvasIdeaNode> m_fromItem;
    int m_location = 0;
    QString m_layoutText;
    // The markup last given, and whether text or font changed since the natural width
    // (the width the text takes unwrapped) was measured.
    QString m_html;
    QString m_titleText;
    bool m_sizeStale = true;
    // A font was set and the text not laid out in it yet: the document has no page, and the
    // width it had is given back when nothing else is.
    bool m_layoutLater = false;
    double m_widthLater = -1;
    double m_naturalWidth = -1;
    // The perspective scale the title stands at.
    double m_perspective = 1.0;
    // The scale a tilted view draws the title at; the one its depth's font gives, with that
    // font and its size; the margin it is scaled about and how far the box grows to keep it.
    QSizeF m_shownScale{1, 1};
    QSizeF m_shownScaleAt{1, 1};
    QFont m_shownFont;
    double m_shownSize = -1;
    double m_margin = 0;
    QSizeF m_boxGrowth;
    // Scales found for the text in the link's font, by the size of the font shown.
    struct ShownScale
    {
        double size;
        QSizeF scale;
    };
    QVector<ShownScale> m_shownScales;
    double m_linkAdvance = -1;
    // Whether the title was last given a width to wrap at.
    bool m_wrapped = false;
    // Whether the natural layout in the link's font keeps each line of the text whole.
    bool m_naturalOneLine = true;
    QRectF m_naturalBounds;
    // The natural sizes of the text as it stands in the last few fonts it was measured in:
    // in a tilted view the font follows the depth, and a turning map brings a title back to
    // the same few sizes again and again.
    struct NaturalSize
    {
        QFont font;
        double width;
        QRectF bounds;
        bool oneLine;
    };
    QVector<NaturalSize> m_naturalSizes;
    // Made on first selection: most titles are never selected.
    UIUtil::VariantAnimation *m_selectionAnimation = nullptr;
    bool m_animateSelection = true;
};

} // namespace MMView
} // namespace Orvan
