#pragma once

#include "mapview/canvas/CanvasStateRoot.h"

#include <QGraphicsProxyWidget>
#include <QString>

class QGraphicsItem;
class QMenu;
class QTextEdit;

namespace Orvan {
namespace UIUtil {
class VariantAnimation;
}
namespace MMView {

// The in-place editor of a title, shown over the map item it edits: a proxy of a text
// widget, a child of that item so that it moves and scales with it. When the map is zoomed
// out it is enlarged by the inverse of the zoom, so that the text stays legible.
class CanvasTitleEdit : public QGraphicsProxyWidget, public CanvasState
{
    Q_OBJECT
public:
    static constexpr int ZoomAnimationMilliseconds = 200;
    // The room kept between an editor and the edges of the view that shows it.
    static constexpr int ViewMargin = 50;

    CanvasTitleEdit(CanvasStateRoot *state, QGraphicsItem *parentItem);
    ~CanvasTitleEdit() override;

    virtual void setZoom(double zoom);
    double appliedZoom() const { return m_appliedZoom; }
    virtual void show();
    virtual void hide();
    virtual void setFont(const QFont &font) = 0;
    virtual void setColors(const QColor &background, const QColor &selectionBackground,
                           const QColor &selectionText) = 0;
    virtual void setBackgroundColor(const QColor &colour) = 0;
    virtual void setTextColor(const QColor &colour) = 0;
    virtual void setFrameStyle(int style) = 0;
    virtual void setLineWidth(int width) = 0;
    virtual void setMinimumSize(const QSizeF &size);
    virtual void setMaximumSize(const QSizeF &size);
    virtual void setMinimumWidth(int width);
    virtual void setMaximumWidth(int width);
    virtual QSizeF size() const = 0;
    void setGeometry(const QRectF &rect) override;
    // Places the editor over the rectangle; as its text grows, it grows around the centre.
    void placeAround(const QRectF &rect);
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
    virtual void setReadOnly(bool readOnly);
    // A new menu at a position of the text widget; the caller owns it.
    virtual QMenu *createContextMenu(const QPoint &pos) = 0;
    virtual QTextEdit *textWidget() const = 0;

    QRectF boundingRect() const override;
    // Nothing while the map is drawn for an export, a print or the clipboard: the item shows
    // its title there.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The largest a title editor's text widget may be: what the views of the item's map show
    // of it less the margins, in the widget's own pixels (the editor is as large on screen as
    // in them, or larger when the view is zoomed in); the screen where no view shows the map.
    // A long title scrolls in an editor of that size, whose background picture is bounded
    // with it.
    static QSize sizeBound(const QGraphicsItem *item);
    // The size a text widget grows to so that its text fits, in the ratio of width to height
    // (0: none), never past the bound; an invalid size while the text fits or once the widget
    // can grow no more.
    static QSize grownToText(const QTextEdit *widget, double ratio, const QSize &bound);
    // A text taller than a widget that has reached the bound's height scrolls, with a scroll
    // bar; below it the widget grows instead.
    static void scrollAtBound(QTextEdit *widget, const QSize &bound);
    // After a resize that made a text widget larger: its size in the ratio, from the old one.
    static QSize keptInRatio(const QSize &before, const QSize &now, double ratio);

    void stateChanged(int) override {}
    void modeChanged() override {}
    void displayOptionsChanged(int) override {}

signals:
    void textChanged(const QString &text);
    void launchDoAction();
    // True: the map is making ideas one after another, and wants the next one.
    void returnPressed(bool makeAnother);

public slots:
    void setTitleEditFocus();
    void handleZoomAnimationChanged(const QVariant &value);
    void onTextChanged();
    // Takes the size, keeping the centre where it is.
    void handleTitleEditSizeChangeRequest(const QSize &size);

protected:
    // Embeds the text widget: it takes clicks for focus, and its changes are announced.
    void embed(QTextEdit *widget);
    bool isEnterKey(const QKeyEvent *event) const;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    // Whether the text's selection is a word the spell checker rejects: a right click selects
    // it to offer its corrections.
    bool onMisspelledWord() const;

    UIUtil::VariantAnimation *m_zoomAnimation;
    double m_appliedZoom = 1.0;
    QPointF m_centre;
    bool m_placed = false;
};

} // namespace MMView
} // namespace Orvan
