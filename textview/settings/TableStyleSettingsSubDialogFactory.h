#pragma once

#include "textview/settings/DocumentPageFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableStyleSettingsUI {

// Contributes the "Table Refs" page, which edits how the document's tables are numbered and
// referred to, to the document settings.
class TableStyleSettingsSubDialogFactory : public Orvan::TViewSettingsUI::DocumentPageFactoryOf<TableStyleSettingsSubDialogFactory>
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TableStyleSettingsUI::TableStyleSettingsSubDialogFactory)
public:
    static const int PageNumber = 22;

    QString title() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;

private:
    friend class Orvan::TViewSettingsUI::DocumentPageFactoryOf<TableStyleSettingsSubDialogFactory>;
    TableStyleSettingsSubDialogFactory();
};

} // namespace TableStyleSettingsUI
} // namespace Orvan
