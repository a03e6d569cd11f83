#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace Orvan {
namespace FeatureMan {

// Every feature of the switch table in id order, as rows of id, name and state ("on" or "off");
// a heading of the table is a row of its name alone.
QList<QStringList> featureMatrixRows();

// Asks for a file and writes the feature matrix there as comma-separated values; a failed write
// is reported in a message box. False when nothing was written.
bool saveFeatureMatrix(QWidget *parent);

} // namespace FeatureMan
} // namespace Orvan
