#pragma once

#include "core/Singleton.h"
#include "framework/options/VariableTable.h"

#include <QPixmap>
#include <QString>
#include <QVector>

class QObject;
class QWidget;

namespace Orvan {
namespace Util {
class VariableContainer;
}
namespace UIUtil {
class SettingsContainer;
}

namespace OrvanUtil {

class SettingsSubDialog;

// A page of the settings dialogs, contributed by a feature library without the dialog
// knowing it. Each factory is a process-wide service that enters itself in the global
// list of factories when it is made and leaves it when it is destroyed.
class SettingsSubDialogFactory : public Orvan::Util::Singleton
{
public:
    ~SettingsSubDialogFactory() override;

    void shutdown() override {}

    // The page title, translated in the factory's own class context.
    virtual QString title() = 0;
    // The page icon, from the SVG icon database.
    virtual QPixmap icon() = 0;
    // Whether the page is offered at all.
    virtual bool isEnabled() = 0;
    // The page widget over the given container and document (either may be null).
    virtual SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                          QWidget *parent) = 0;
    // A fresh container of the page's options area over the store and table; null for a
    // page that needs none (document-settings pages). The caller owns it.
    virtual Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                                      Orvan::UIUtil::VariableTable *table) = 0;
    // Called when the settings dialog closes.
    virtual void dialogClosed() {}
    // Sorts the pages and names the page a caller asks to open.
    virtual int pageNumber() = 0;
    // True for a program-options page, false for a document-settings page.
    virtual bool isOptionsPage() = 0;

    // The live factories of one kind, in the order they entered the list.
    static QVector<SettingsSubDialogFactory *> factories(bool optionsPages);

protected:
    // Takes the first slot a destroyed factory freed, or a new one at the end.
    SettingsSubDialogFactory();
};

} // namespace OrvanUtil
} // namespace Orvan
