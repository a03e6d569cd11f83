#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace SpeechOptionsUI {

// Contributes the "Text-to-Speech" page to the program options (page 10).
class SpeechOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::SpeechOptionsUI::SpeechOptionsSubDialogFactory)
public:
    // Made on the first call; lives until the process-wide services are torn down.
    static SpeechOptionsSubDialogFactory *createSubDialogFactory();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~SpeechOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 10;

private:
    SpeechOptionsSubDialogFactory();

    static SpeechOptionsSubDialogFactory *s_instance;
};

} // namespace SpeechOptionsUI
} // namespace Orvan
