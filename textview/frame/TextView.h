#pragma once

#include "framework/views/ManagerWatchedView.h"

class QString;

namespace Orvan {
namespace TView {

// What the text view manager knows of a text view: it follows the one with the focus. The
// frames relay the document's selection changes as their selectionChanged() signal.
class TextView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::TextView>
{
public:
    explicit TextView(QObject *container);
    ~TextView() override;

    // Shows the text in place of the document's.
    virtual void showText(const QString &text);
};

} // namespace TView
} // namespace Orvan
