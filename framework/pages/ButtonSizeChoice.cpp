/*
 * Translates between a stored pixel size and three radio buttons, in both directions.
 */
#include "framework/pages/ButtonSizeChoice.h"

#include <QAbstractButton>

namespace Orvan {
namespace UIUtil {

namespace {

const int SmallButtonSize = 16;
const int MediumButtonSize = 24;
const int LargeButtonSize = 32;

} // namespace

void ButtonSizeChoice::show(int size) const
{
    // Up to 16 checks small, 17 to 24 medium, anything above large. A stored 20 thus shows as
    // medium, and chosen() then returns 24.
    if (size <= SmallButtonSize)
        small->setChecked(true);
    else if (size > MediumButtonSize)
        large->setChecked(true);
    else
        medium->setChecked(true);
}

int ButtonSizeChoice::chosen() const
{
    if (small->isChecked())
        return SmallButtonSize;
    if (medium->isChecked())
        return MediumButtonSize;
    if (large->isChecked())
        return LargeButtonSize;
    return 0;
}

} // namespace UIUtil
} // namespace Orvan
