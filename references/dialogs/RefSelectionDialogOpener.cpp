/*
 * Builds a new dialog for each request and returns at once, since open() does not wait.
 */
#include "references/dialogs/RefSelectionDialogOpener.h"

#include "references/dialogs/RefSelectionDialog.h"

namespace Orvan {
namespace RefMan {

void RefSelectionDialogOpener::openSelection(RefView *view, QWidget *parent, QObject *idea, int layer, bool newTable,
                                             bool newImage, bool newBibRef)
{
    // The flags arrive as table, image, reference, but the constructor takes them as reference,
    // image, table.
    auto *dialog = new RefSelectionDialog(view, parent, idea, layer, newBibRef, newImage, newTable);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void RefSelectionDialogOpener::install()
{
    static RefSelectionDialogOpener opener;
    RefSelectionOpener::setInstance(&opener);
}

} // namespace RefMan
} // namespace Orvan
