#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace MMViewSettingsUI {

// Contributes the "Ideamap View" page to the document settings (page 1).
class MMViewSettingsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::MMViewSettingsUI::MMViewSettingsSubDialogFactory)
public:
    // Makes the process's factory unless it exists.
    static void createSubDialogFactory();
    // Null before createSubDialogFactory().
    static MMViewSettingsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~MMViewSettingsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    // The page edits the document; it takes no options container.
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 1;

private:
    MMViewSettingsSubDialogFactory();

    static MMViewSettingsSubDialogFactory *s_instance;
};

} // namespace MMViewSettingsUI
} // namespace Orvan
