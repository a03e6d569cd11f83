#pragma once

#include <QScrollArea>

class QEvent;
class QKeyEvent;
class QWheelEvent;

namespace Orvan {
namespace TView {

// The scroll area of the text view's column: a left-button drag scrolls it kinetically, and
// its wheel turns go to the frame, which scrolls smoothly, instead of moving it at once; so do
// Page Up and Page Down, which the editors of the column leave to it.
class TextEditScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit TextEditScrollArea(QWidget *parent);

signals:
    void delta(int delta);
    void scrollTo(int x, int y, bool animated);
    // Page Up (-1) or Page Down (1).
    void pageKey(int pages);

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace TView
} // namespace Orvan
