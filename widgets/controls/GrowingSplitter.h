#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace Orvan {
namespace UIUtil {

// A splitter handle that moves only while the left mouse button is held.
class GrowingSplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    GrowingSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

class GrowingSplitter : public QSplitter
{
    Q_OBJECT
public:
    GrowingSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace UIUtil
} // namespace Orvan
