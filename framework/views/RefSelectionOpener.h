#pragma once

class QObject;
class QWidget;

namespace Orvan {
namespace RefMan {

class RefView;

// Opens the reference selection dialog for a view. The references library, which owns
// the dialog, installs its opener at start-up; until then Add Reference opens nothing.
class RefSelectionOpener
{
public:
    virtual ~RefSelectionOpener() = default;

    // The dialog hands its choice back through view->applySelection() once accepted.
    virtual void openSelection(RefView *view, QWidget *parent, QObject *idea, int layer, bool newTable,
                               bool newImage, bool newBibRef) = 0;

    // Not owned; null to remove.
    static void setInstance(RefSelectionOpener *opener);
    static RefSelectionOpener *instance();
};

} // namespace RefMan
} // namespace Orvan
