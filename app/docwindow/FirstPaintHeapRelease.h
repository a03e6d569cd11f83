#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace Orvan {
namespace DocWindowMan {

// Gives the heap's free pages back to the system once a new window has painted for the first
// time. Opening a file parses it whole and drops the parse; the window's views reuse much of
// that memory while they are built, and what they leave would stay resident for the life of
// the program. Waiting for the first paint keeps that reuse and keeps the walk over the heap
// out of the time until the window shows. Deletes itself after its one run, or with the window.
class FirstPaintHeapRelease : public QObject
{
    Q_OBJECT
public:
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstPaintHeapRelease(QWidget *window);
    void release();

    bool m_scheduled = false;
};

} // namespace DocWindowMan
} // namespace Orvan
