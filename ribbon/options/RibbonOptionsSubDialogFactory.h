#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>
#include <QPointer>

namespace Orvan {
namespace OrvanBase {
class Container;
}

namespace RibbonOptionsUI {

// The "Ribbon" page of the program options. The ribbon's layout is fixed, so the factory
// reports itself unavailable: the settings dialog never lists the page and no layout is ever
// stored. It stays in the registry of pages so that every page number keeps its place.
class RibbonOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::RibbonOptionsUI::RibbonOptionsSubDialogFactory)
public:
    // Made once; a second request keeps the first factory and its object.
    static RibbonOptionsSubDialogFactory *instance(QObject *dockWidgetManager = nullptr);
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~RibbonOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 13;

private:
    explicit RibbonOptionsSubDialogFactory(QObject *dockWidgetManager);

    static RibbonOptionsSubDialogFactory *s_instance;
    QPointer<QObject> m_dockWidgetManager;
};

} // namespace RibbonOptionsUI
} // namespace Orvan
