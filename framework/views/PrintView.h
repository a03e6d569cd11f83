#pragma once

#include "framework/views/ManagerWatchedView.h"

#include <QList>
#include <QPicture>
#include <QRect>
#include <QString>

class QMenu;
class QObject;
class QProgressDialog;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}
namespace PrintMan {

// Mix-in of the views that can be printed: the print manager follows their focus, and deals
// with them only through these calls (the page setup, the spool name, the pages of the
// printout). A view that prints nothing yet keeps the answers below.
class PrintView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Print>
{
public:
    using ManagerWatchedView::ManagerWatchedView;

    // One picture per page, drawn in the coordinates of the page rectangle; empty when the
    // view cannot print.
    virtual QList<QPicture> printPages(const QRect &page, bool withAllTitles, QProgressDialog *progress);
    // Whether the printout depends on where ideas fall on the pages.
    virtual bool needsPageNumbers() { return false; }
    virtual void updatePageNumbers(const QRect &page);
    // The print settings of the view's document, or null.
    virtual QObject *printSettings() { return nullptr; }
    // The name the printout is spooled under.
    virtual QString printDocName() { return QString(); }
    virtual void printMessage(int level, const QString &text);
    virtual bool canPrintWithAllTitles() { return false; }
    virtual bool prefersLandscape() { return false; }
    // Why the view turns its pages itself (by prefersLandscape), shown by the page setup in
    // place of its orientation choice; empty where the page setup's orientation applies.
    virtual QString orientationNote() { return QString(); }

    // The print manager's print entry in the view's pie and context menus; nothing when the
    // window's container or its print manager is gone.
    void addPrintAction(UIUtil::PieMenuIF *pie, bool readOnly);
    void addPrintMenuActions(QMenu *menu, bool readOnly);
};

} // namespace PrintMan
} // namespace Orvan
