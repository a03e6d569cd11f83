#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableEditOptionsUI {

// Contributes the "Table Editor" page to the program options (page 19).
class TableEditOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TableEditOptionsUI::TableEditOptionsSubDialogFactory)
public:
    static TableEditOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~TableEditOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 19;

private:
    TableEditOptionsSubDialogFactory();

    static TableEditOptionsSubDialogFactory *s_instance;
};

// Makes the factory unless it exists.
void createSubDialogFactory();

} // namespace TableEditOptionsUI
} // namespace Orvan
