#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace Orvan {
namespace DocWindowMan {

// The handle between the two views; it paints like the plain one.
class DocWindowSplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    DocWindowSplitterHandle(Qt::Orientation orientation, QSplitter *parent);
};

// The splitter the map view and the text view of a window share.
class DocWindowSplitter : public QSplitter
{
    Q_OBJECT
public:
    explicit DocWindowSplitter(QWidget *window);

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace DocWindowMan
} // namespace Orvan
