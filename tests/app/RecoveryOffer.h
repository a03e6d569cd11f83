#pragma once

#include "app/docman/AutoSaveRecoveryDialog.h"
#include "tests/support/FlushDeletions.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

namespace TestSupport {

// The start's offer of autosaved work, while it shows.
inline Orvan::DocMan::AutoSaveRecoveryDialog *visibleRecoveryOffer()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *offer = qobject_cast<Orvan::DocMan::AutoSaveRecoveryDialog *>(widget);
        if (offer && offer->isVisible())
            return offer;
    }
    return nullptr;
}

// Answers the offer with Restore (the ticked copies) or Don't Restore, as a click does; false
// when no offer shows.
inline bool answerRecoveryOffer(bool restore)
{
    Orvan::DocMan::AutoSaveRecoveryDialog *offer = visibleRecoveryOffer();
    if (!offer)
        return false;
    (restore ? offer->restoreButton() : offer->declineButton())->click();
    flushDeletions();
    return true;
}

} // namespace TestSupport
