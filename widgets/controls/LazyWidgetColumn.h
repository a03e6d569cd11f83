#pragma once

#include "widgets/controls/ColumnRowHeights.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QVector>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace Orvan {
namespace UIUtil {

// A vertical column of rows, one widget each, as the widget of a scroll area, for columns of
// thousands of rows: a row's widget is made only when the row comes near the viewport and
// handed back when it is far out of it again; rows never made stand at an estimated height,
// corrected as they are shown. Each row is as tall as its widget's minimum size (nothing
// while the widget is hidden), so a widget that grows moves only the made rows below it.
class LazyWidgetColumn : public QWidget
{
    Q_OBJECT
public:
    // Makes the widget of a row (a child of the column); null leaves the row empty.
    using Maker = std::function<QWidget *(const QUuid &key)>;
    // Asked to take back a widget far out of view: true once it took it (and hid or
    // deleted it), false to leave it in the column.
    using Releaser = std::function<bool(const QUuid &key, QWidget *widget)>;

    explicit LazyWidgetColumn(QWidget *parent = nullptr);

    void setMaker(Maker maker) { m_maker = std::move(maker); }
    void setReleaser(Releaser releaser) { m_releaser = std::move(releaser); }
    // The height a row takes before its widget was ever measured.
    void setEstimatedHeight(int height) { m_estimate = qMax(1, height); }
    // The row that keeps its place on the screen while rows are made and measured, as long as
    // it is in view (a row scrolled to); otherwise the first row in view keeps its place. A
    // view at the top or the end stays there.
    void setAnchorKey(const QUuid &key) { m_anchorKey = key; }

    // The rows anew, by key, top to bottom. Widgets and measured heights of keys that stay
    // are kept; the widgets of keys that went are forgotten, and hidden.
    void setRows(const QVector<QUuid> &keys);
    // Adopts a widget the owner made for a row, as if the column had made it.
    void setRowWidget(int row, QWidget *widget);
    // Forgets the widget of a row, which the owner takes back; the row keeps its height.
    void forgetRowWidget(int row);

    int rowCount() const { return m_keys.size(); }
    QUuid keyAt(int row) const { return m_keys.at(row); }
    // -1 for a key without a row.
    int rowOf(const QUuid &key) const { return m_rowOfKey.value(key, -1); }
    QWidget *widgetAt(int row) const { return m_widgets.at(row).data(); }
    // The row's widget, made and placed now when it had none.
    QWidget *makeRow(int row);
    int rowTop(int row) const { return m_heights.top(row); }
    int rowHeight(int row) const { return m_heights.height(row); }
    bool isRowMeasured(int row) const { return m_heights.isMeasured(row); }
    // The widgets made at present, top to bottom.
    QList<QWidget *> madeWidgets() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A widget the column made, placed at its row's width; the owner shows it and readies it
    // for measuring.
    void rowMade(QWidget *widget);

public slots:
    // Makes the rows in and near the viewport, hands back those far from it and places them.
    void fillViewport();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QAbstractScrollArea *scrollArea() const;
    // Top and bottom of the column's part in view; the whole column without a scroll area.
    QPair<int, int> viewRange() const;
    int measure(QWidget *widget) const;
    void adopt(int row, QWidget *widget);
    void placeMadeRows();
    // The column as tall as its rows, and the scroll area told at once.
    void updateHeight();

    Maker m_maker;
    Releaser m_releaser;
    int m_estimate = 80;
    QUuid m_anchorKey;
    QVector<QUuid> m_keys;
    QHash<QUuid, int> m_rowOfKey;
    QVector<QPointer<QWidget>> m_widgets;
    // The rows with a widget, so that a pass over them costs what is made, not the column.
    QList<int> m_madeRows;
    ColumnRowHeights m_heights;
    bool m_busy = false;
};

} // namespace UIUtil
} // namespace Orvan
