#include "ribbon/settings/StyleFiles.h"

#include "framework/dialogs/MsgBox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

namespace Orvan {
namespace SettingsUI {

namespace {

// Style files are not read or written yet: the user is told so, and a record handed in is let
// go at once, as a finished import or export would.
void reportStyleFilesMissing(QWidget *parent, const char *title)
{
    const char *context = "Orvan::SettingsUI::StyleFiles";
    UIUtil::MsgBox::showInformation(parent, QCoreApplication::translate(context, title),
                                    QCoreApplication::translate(context, "Style files are not available in this version."));
    if (parent && parent->metaObject()->indexOfMethod("deleteDocumentSettings()") >= 0)
        QMetaObject::invokeMethod(parent, "deleteDocumentSettings", Qt::QueuedConnection);
}

} // namespace

void importStyleFile(QWidget *parent, Document::DocumentSettings *target)
{
    if (target)
        reportStyleFilesMissing(parent, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Import Settings"));
}

void openExportDialog(QWidget *parent, Document::DocumentSettings *source)
{
    if (source)
        reportStyleFilesMissing(parent, QT_TRANSLATE_NOOP("Orvan::SettingsUI::StyleFiles", "Export Settings"));
}

} // namespace SettingsUI
} // namespace Orvan
