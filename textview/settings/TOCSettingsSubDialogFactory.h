#pragma once

#include "textview/settings/DocumentPageFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace TOCSettingsUI {

// Contributes the "Table of Contents" page, which edits the document's table-of-contents style,
// to the document settings.
class TOCSettingsSubDialogFactory : public Orvan::TViewSettingsUI::DocumentPageFactoryOf<TOCSettingsSubDialogFactory>
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TOCSettingsUI::TOCSettingsSubDialogFactory)
public:
    static const int PageNumber = 6;

    QString title() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;

private:
    friend class Orvan::TViewSettingsUI::DocumentPageFactoryOf<TOCSettingsSubDialogFactory>;
    TOCSettingsSubDialogFactory();
};

} // namespace TOCSettingsUI
} // namespace Orvan
