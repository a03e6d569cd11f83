#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QTableView;

namespace Orvan {
namespace UIUtil {

// Keeps a table view sized to its rows and columns. Inside a scroll area the view grows
// until it reaches the area's viewport height less 50 pixels; beyond that it keeps that
// height and scrolls inside it.
class TableViewAutoResizer : public QObject
{
    Q_OBJECT
public:
    TableViewAutoResizer(QTableView *view, bool setMinimumWidth, bool setMinimumHeight, bool setMaximumWidth,
                         bool setMaximumHeight, bool countHorizontalHeader, bool countVerticalHeader,
                         bool alwaysCountHorizontalScrollBar, bool alwaysCountVerticalScrollBar,
                         bool insideScrollArea, int reserved1, int reserved2, int extraHeight, int extraWidth);

public slots:
    void modelChanged();

private:
    QPointer<QTableView> m_view;
    QPointer<QAbstractItemModel> m_model;
    bool m_setMinimumWidth;
    bool m_setMinimumHeight;
    bool m_setMaximumWidth;
    bool m_setMaximumHeight;
    bool m_countHorizontalHeader;
    bool m_countVerticalHeader;
    bool m_alwaysCountHorizontalScrollBar;
    bool m_alwaysCountVerticalScrollBar;
    bool m_insideScrollArea;
    int m_reserved1;
    int m_reserved2;
    int m_extraHeight;
    int m_extraWidth;
    bool m_firstRun = true;
};

} // namespace UIUtil
} // namespace Orvan
