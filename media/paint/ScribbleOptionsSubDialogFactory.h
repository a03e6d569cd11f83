#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace ScribbleOptionsUI {

// Contributes the "Painter" page to the program options (page 11).
class ScribbleOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::ScribbleOptionsUI::ScribbleOptionsSubDialogFactory)
public:
    static ScribbleOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~ScribbleOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 11;

private:
    ScribbleOptionsSubDialogFactory();

    static ScribbleOptionsSubDialogFactory *s_instance;
};

} // namespace ScribbleOptionsUI
} // namespace Orvan
