#pragma once

#include <QPointer>
#include <QSize>
#include <QImage>
#include <QTextEdit>

namespace Orvan {
namespace MMView {

class CanvasIdeaNode;

// The text widget of an idea's title editor: it shows the idea's own shape behind the text
// and grows, in the shape's proportions, as the text outgrows it.
class CanvasIdeaTitleTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    CanvasIdeaTitleTextEdit(CanvasIdeaNode *item, bool iconInBackground, double iconBrightness);
    ~CanvasIdeaTitleTextEdit() override;

    void refreshBackground();
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &colour);
    // Width over height that the item's shape keeps; 0 when it keeps none.
    double aspectRatio() const;
    // Grows the widget, in the shape's proportions, until the text fits or the view's bound
    // stops it.
    void growToDocument();
    // Lightens every pixel toward white by the brightness (0 leaves it, 1 makes it white), in
    // place, in 32-bit ARGB.
    static void lighten(QImage *image, double brightness);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<CanvasIdeaNode> m_item;
    bool m_iconInBackground;
    double m_iconBrightness;
    QColor m_backgroundColor{Qt::white};
};

} // namespace MMView
} // namespace Orvan
