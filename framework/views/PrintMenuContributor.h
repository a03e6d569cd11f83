#pragma once

class QMenu;
class QString;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}
namespace PrintMan {

class PrintView;

// Implemented by the print manager: the print entry that a print view's pie and context
// menus offer, and printing a given view for editors that print on their own command.
class PrintMenuContributor
{
public:
    virtual ~PrintMenuContributor() = default;

    virtual void printView(PrintView *view, int mode, const QString &fileName, bool withAllTitles) = 0;
    // The print preview of a given view, with its print and page setup commands.
    virtual void previewView(PrintView *view) = 0;

    virtual void addPrintAction(PrintView *view, UIUtil::PieMenuIF *pie, bool readOnly) = 0;
    virtual void addPrintMenuActions(PrintView *view, QMenu *menu, bool readOnly) = 0;
};

} // namespace PrintMan
} // namespace Orvan
