/*
 * Turns the switch table and the current switch states into comma-separated text, saved where the
 * user chooses. The rows are built only after a path is picked, and their states come from
 * FeatureManager, so without its instance every switch is listed as off.
 */
#include "framework/settings/FeatureMatrix.h"

#include "core/CsvUtils.h"
#include "core/FileUtils.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/Features.h"

#include <QCoreApplication>
#include <QDir>

namespace Orvan {
namespace FeatureMan {

QList<QStringList> featureMatrixRows()
{
    QList<QStringList> rows{{QStringLiteral("Id"), QStringLiteral("Feature"), QStringLiteral("State")}};
    for (int id = 0; id < Features::BitCount; ++id) {
        const QString key = Features::key(id);
        // An id without a table row, such as 57 or 58, has an empty key and is passed over.
        if (key.isEmpty())
            continue;
        const QString name = Features::displayName(id).isEmpty() ? key : Features::displayName(id);
        // Only headings get this far without a switch. Id 0 gives an empty id cell and
        // "FileFeatures", with no state cell.
        if (!Features::hasSwitch(id)) {
            rows.append({QString(), name});
            continue;
        }
        const bool on = FeatureManager::isEnabled(id);
        rows.append({QString::number(id), name, on ? QStringLiteral("on") : QStringLiteral("off")});
    }
    return rows;
}

bool saveFeatureMatrix(QWidget *parent)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString folder = env->userDocumentsFolder();
    const QString path = UIUtil::FileDialog::getSaveFileName(
        env->restrictFileDialog(), parent, QCoreApplication::translate("Orvan::FeatureMan", "Save Feature Matrix"),
        QDir(folder).filePath(QStringLiteral("FeatureMatrix.csv")),
        QCoreApplication::translate("Orvan::FeatureMan", "CSV File (*.csv)"));
    // An empty path means the dialog was cancelled, so no message is shown.
    if (path.isEmpty())
        return false;
    // The join puts line feeds between rows only; the added one ends the last row.
    const QString text = Util::csvFormatRows(featureMatrixRows()).join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (Util::writeTextFile(path, text))
        return true;
    UIUtil::MsgBox::showWarning(parent, QCoreApplication::translate("Orvan::FeatureMan", "Save Feature Matrix"),
                                QCoreApplication::translate("Orvan::FeatureMan", "Failed to write %1.")
                                    .arg(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace FeatureMan
} // namespace Orvan
