#pragma once

#include "textview/settings/DocumentPageFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace BibSettingsUI {

// Contributes the "Bibliography" page, which edits the document's bibliography style, to the
// document settings.
class BibSettingsSubDialogFactory : public Orvan::TViewSettingsUI::DocumentPageFactoryOf<BibSettingsSubDialogFactory>
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::BibSettingsUI::BibSettingsSubDialogFactory)
public:
    static const int PageNumber = 17;

    QString title() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;

    // Offers the page's factory to the settings dialogs; the program calls it once at start-up.
    static void registerKind();

private:
    friend class Orvan::TViewSettingsUI::DocumentPageFactoryOf<BibSettingsSubDialogFactory>;
    BibSettingsSubDialogFactory();
};

// Makes the process's factory unless it exists.
void createSubDialogFactory();

} // namespace BibSettingsUI
} // namespace Orvan
