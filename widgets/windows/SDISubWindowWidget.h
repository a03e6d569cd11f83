#pragma once

#include <QWidget>

namespace Orvan {
namespace OrvanWidgets {

// A plain tool window that belongs to a document window and follows it (the idea editors'
// windows, for example).
class SDISubWindowWidget : public QWidget
{
    Q_OBJECT
public:
    // parent must be an SDIMainWindow or null; with null the window follows nothing.
    SDISubWindowWidget(QWidget *parent, Qt::WindowFlags flags);
    ~SDISubWindowWidget() override;
};

} // namespace OrvanWidgets
} // namespace Orvan
