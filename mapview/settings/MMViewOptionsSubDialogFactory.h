#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace MMViewOptionsUI {

// Contributes the "Ideamap View" page to the program options (page 2).
class MMViewOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::MMViewOptionsUI::MMViewOptionsSubDialogFactory)
public:
    // Makes the process's factory unless it exists.
    static void createSubDialogFactory();
    // Null before createSubDialogFactory().
    static MMViewOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~MMViewOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 2;

private:
    MMViewOptionsSubDialogFactory();

    static MMViewOptionsSubDialogFactory *s_instance;
};

} // namespace MMViewOptionsUI
} // namespace Orvan
