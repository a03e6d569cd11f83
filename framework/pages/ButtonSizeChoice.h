#pragma once

// The three radio buttons with which an editor window's options page chooses the size of the
// window's tool buttons.

class QAbstractButton;

namespace Orvan {
namespace UIUtil {

struct ButtonSizeChoice
{
    QAbstractButton *small;
    QAbstractButton *medium;
    QAbstractButton *large;

    // Checks the button nearest the stored size.
    void show(int size) const;
    // The size the checked button stands for; 0 when none is checked.
    int chosen() const;
};

} // namespace UIUtil
} // namespace Orvan
