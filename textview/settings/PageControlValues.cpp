/*
 * Compares a spin box with the stored value clamped to its range, so 150 in a box limited to 0 to
 * 100 reads back as 150, not 100.
 */
#include "textview/settings/PageControlValues.h"

#include <QComboBox>
#include <QSpinBox>

namespace Orvan {
namespace TViewSettingsUI {

int spinBoxValue(const QSpinBox *box, int working)
{
    return box->value() == qBound(box->minimum(), working, box->maximum()) ? working : box->value();
}

int comboBoxData(const QComboBox *box, int working)
{
    return box->currentIndex() < 0 ? working : box->currentData().toInt();
}

void selectComboBoxData(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

} // namespace TViewSettingsUI
} // namespace Orvan
