#pragma once

#include "textview/settings/DocumentPageFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace TViewSettingsUI {

// Contributes the "Text View" page, which edits the document's text view style, to the
// document settings.
class TViewSettingsSubDialogFactory : public Orvan::TViewSettingsUI::DocumentPageFactoryOf<TViewSettingsSubDialogFactory>
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TViewSettingsUI::TViewSettingsSubDialogFactory)
public:
    static const int PageNumber = 3;

    QString title() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;

private:
    friend class Orvan::TViewSettingsUI::DocumentPageFactoryOf<TViewSettingsSubDialogFactory>;
    TViewSettingsSubDialogFactory();
};

} // namespace TViewSettingsUI
} // namespace Orvan
