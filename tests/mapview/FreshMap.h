#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QAnimationDriver;

namespace Orvan {
namespace MMView {
class Canvas;
class CanvasView;
class MindmapViewImpl;
} // namespace MMView
} // namespace Orvan

namespace TestSupport {

// A map's scene built afresh from the document a live map frame shows, in a view of the same
// size showing the same place at the same zoom and layer: what the window would show had it
// just opened the document. Made for one comparison.
class FreshMap
{
public:
    explicit FreshMap(Orvan::MMView::MindmapViewImpl *live);
    ~FreshMap();

    Orvan::MMView::Canvas *canvas() const;
    Orvan::MMView::CanvasView *view() const;

    // Where the live map differs from the fresh one: for every idea and link item its place,
    // bounds, visibility and stacking, then the two views as pictures; empty when they agree.
    // The pictures are kept for a failure's files.
    QString difference();
    QImage livePicture() const { return m_livePicture; }
    QImage freshPicture() const { return m_freshPicture; }
    // Saves both pictures and what differs between them beside the test, named by the stem;
    // the paths, for a failure's message.
    QString savePictures(const QString &stem) const;

    // The view's picture as the screen shows it: painted through its own paint event.
    static QImage pictureOf(Orvan::MMView::CanvasView *view);
    // The same once the view rests from a zoom: painted afresh at its own scale.
    static QImage restingPictureOf(Orvan::MMView::CanvasView *view);
    // How many pixels of the two pictures differ visibly: a channel by more than a quarter,
    // no pixel alike beside it in the other picture, and two such pixels beside it.
    static int visibleDifference(const QImage &a, const QImage &b, QImage *marked = nullptr);

private:
    QString itemDifference() const;

    Orvan::MMView::MindmapViewImpl *m_live;
    std::unique_ptr<Orvan::MMView::Canvas> m_canvas;
    std::unique_ptr<Orvan::MMView::CanvasView> m_view;
    QImage m_livePicture;
    QImage m_freshPicture;
};

// The animations of the process run by a clock the test turns, so that a move or fade that
// takes a second ends at once when asked and never half-way through a comparison.
class AnimationClock
{
public:
    AnimationClock();
    ~AnimationClock();
    // Runs every animation for that long, in frames, with the events each frame posts.
    void run(int milliseconds = 3000);

private:
    std::unique_ptr<QAnimationDriver> m_driver;
};

} // namespace TestSupport
