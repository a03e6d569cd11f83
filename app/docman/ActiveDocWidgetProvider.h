#pragma once

class QWidget;

namespace Orvan {
namespace DocMan {

// How the document loader learns which window is active without knowing the window
// registry: the registry stores itself as the provider while it exists.
class ActiveDocWidgetProvider
{
public:
    virtual ~ActiveDocWidgetProvider() = default;

    // The active document window, or null.
    virtual QWidget *activeDocWidget() const = 0;
};

} // namespace DocMan
} // namespace Orvan
