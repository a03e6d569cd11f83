#include "framework/views/PrintView.h"

namespace Orvan {
namespace PrintMan {

QList<QPicture> PrintView::printPages(const QRect &, bool, QProgressDialog *)
{
    return {};
}

void PrintView::updatePageNumbers(const QRect &)
{
}

void PrintView::printMessage(int, const QString &)
{
}

} // namespace PrintMan
} // namespace Orvan
