#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace Orvan {
namespace RibbonKit {

// A ribbon widget that places its children itself. It lays them out again when it is resized
// or shown, when a child's size hint changes, and when a watched child is shown or hidden by
// its owner (an action made invisible hides its button, and the row closes the gap).
class RibbonLayoutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonLayoutWidget(QWidget *parent = nullptr);
    ~RibbonLayoutWidget() override;

protected:
    virtual void relayout() = 0;
    // Lays out once the current burst of changes is over.
    void requestRelayout();
    void watchVisibility(QWidget *child);

    // Drops the removed child, and children already gone, from a list of children.
    template <typename T>
    static void forgetChild(QList<QPointer<T>> &children, const QObject *removed)
    {
        for (int i = children.size() - 1; i >= 0; --i) {
            if (!children.at(i) || children.at(i).data() == removed)
                children.removeAt(i);
        }
    }

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace RibbonKit
} // namespace Orvan
