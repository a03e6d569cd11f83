#pragma once

// Helpers the table editor tests share.

#include "tables/ui/TableView.h"

#include <QAbstractItemModel>
#include <QTest>

namespace TableTests {

// A left click in the middle of the cell, where a person's would land.
inline void clickCell(Orvan::TableEditUI::TableView *view, int row, int column,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

} // namespace TableTests
