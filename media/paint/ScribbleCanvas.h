#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace Orvan {
namespace Scribble {

// The paint window's picture, painted on with the pencil or made transparent with the
// eraser by dragging with the left button. A master copy keeps the detail that a smaller
// window would lose, so shrinking and enlarging again gives it back until the next stroke.
class ScribbleCanvas : public QWidget
{
    Q_OBJECT
public:
    ScribbleCanvas(const QColor &penColor, int penWidth, QWidget *parent = nullptr);
    ~ScribbleCanvas() override;

    QImage image() const { return m_image; }
    // The picture fitted inside the canvas, keeping its aspect ratio; not a modification.
    void setImage(const QImage &picture);
    void clearImage();
    // False, the file left as it was and the sentence naming it and the reason in *failure,
    // when the picture could not be written.
    bool saveImage(const QString &fileName, const char *format, QString *failure = nullptr);

    bool isModified() const { return m_modified; }
    bool isPenSelected() const { return m_penSelected; }
    QColor penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }

public slots:
    void setPenSelected(bool pen);
    void setPenColor(const QColor &color);
    void setPenWidth(int width);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawLineTo(const QPoint &end);

    QColor m_penColor;
    int m_penWidth;
    QPoint m_lastPoint;
    bool m_scribbling = false;
    bool m_penSelected = false;
    QImage m_image;
    QImage m_master;
    bool m_modified = false;
};

} // namespace Scribble
} // namespace Orvan
