/*
 * Translates the store's general change notice, a group number and a key, into a signal that
 * carries the new value in its own type. The constructor connects the notice of the parent object
 * to the slot; the slot drops other groups, reads the value back from the store and emits the
 * signal that belongs to the key.
 */
#include "framework/options/ClipartViewOptionsSignaller.h"

#include "core/VariableContainer.h"
#include "framework/managers/MetaConnect.h"

#include <QVariant>

namespace Orvan {
namespace ClipartViewOptionsUI {

namespace {
const int clipartGroup = 17;
}

// The store is kept as a plain pointer beside the parent, so it must stay valid for as long as
// notices arrive. The connection is made by signature text: renaming the slot or changing its
// parameters means changing the string as well.
ClipartViewOptionsSignaller::ClipartViewOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("clipartviewoptionssignaller"));
    // The store object is the settings store itself or an object relaying its signals.
    OrvanBase::connectByName(parent, "variableChanged(int,QString)", this, "handleVariableChanged(int,QString)");
}

ClipartViewOptionsSignaller::~ClipartViewOptionsSignaller() = default;

// The notice carries no value, so listeners get what the store holds at delivery. Group 17 with
// "clipartviewfileiconsize" stored as "100" emits clipartViewFileIconSizeChanged(100); a key of
// the group that is not listed emits nothing.
void ClipartViewOptionsSignaller::handleVariableChanged(int group, const QString &key)
{
    if (group != clipartGroup || !m_store)
        return;
    const QVariant value = m_store->value(key);
    if (key == QLatin1String("clipartviewfolder"))
        emit clipartViewDefaultFolderChanged(value.toString());
    else if (key == QLatin1String("clipartviewfileiconsize"))
        emit clipartViewFileIconSizeChanged(value.toInt());
    else if (key == QLatin1String("clipartviewtranslate"))
        emit clipartViewTranslateChanged(value.toBool());
    else if (key == QLatin1String("clipartviewlanguage"))
        emit clipartViewLanguageChanged(value.toString());
    else if (key == QLatin1String("clipartviewshowfilenames"))
        emit clipartViewShowFileNamesChanged(value.toBool());
    else if (key == QLatin1String("clipartviewshowfileextensions"))
        emit clipartViewShowFileExtensionsChanged(value.toBool());
    else if (key == QLatin1String("clipartviewfileoperationsenabled"))
        emit clipartViewFileOperationsEnabledChanged(value.toBool());
    else if (key == QLatin1String("clipartviewmaxnoimages"))
        emit clipartViewMaxNoImagesChanged(value.toInt());
    else if (key == QLatin1String("clipartviewmaxtextlength"))
        emit clipartViewMaxTextLengthChanged(value.toInt());
    else if (key == QLatin1String("clipartviewshowclipartviewer"))
        emit showClipartViewerChanged(value.toBool());
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
