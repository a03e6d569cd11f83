#pragma once

class QComboBox;
class QSpinBox;

namespace Orvan {
namespace TViewSettingsUI {

// What a page reads back from a control that may not be able to show a stored value exactly
// (outside its range, or no item for it): while the control still shows what it was given, the
// stored value stands, so that pressing OK on an untouched page changes nothing in the document.

// The box's value, or working when the box shows working as its range allows it.
int spinBoxValue(const QSpinBox *box, int working);
// The integer data of the box's current item, or working while no item is current.
int comboBoxData(const QComboBox *box, int working);
// Makes current the item whose data equals value; none when no item has it.
void selectComboBoxData(QComboBox *box, int value);

} // namespace TViewSettingsUI
} // namespace Orvan
