#pragma once

#include "framework/views/RefSelectionOpener.h"

namespace Orvan {
namespace RefMan {

// Opens the reference selection dialog for the views' "Add Ref...": window-modal, without
// waiting, deleting itself once closed.
class RefSelectionDialogOpener : public RefSelectionOpener
{
public:
    void openSelection(RefView *view, QWidget *parent, QObject *idea, int layer, bool newTable, bool newImage,
                       bool newBibRef) override;

    // Makes the process's opener the views reach, once.
    static void install();
};

} // namespace RefMan
} // namespace Orvan
