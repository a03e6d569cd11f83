#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QString>

namespace Orvan {
namespace TViewSettingsUI {

// What the factories of the text side's document settings pages share: the page is offered
// while its feature is on, edits the document rather than an options container, and shows
// its icon at the size of the settings dialog's page buttons.
class DocumentPageFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
public:
    ~DocumentPageFactory() override;

    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

protected:
    DocumentPageFactory(const QString &iconName, int feature, int pageNumber);

private:
    QString m_iconName;
    int m_feature;
    int m_pageNumber;
};

// One process-wide factory of the class Self, made by the creating function that the page's
// kind registers.
template<typename Self>
class DocumentPageFactoryOf : public DocumentPageFactory
{
public:
    // Makes the process's factory unless it exists.
    static void createSubDialogFactory()
    {
        if (!s_instance)
            s_instance = new Self;
    }
    // Null until made.
    static Self *instance() { return s_instance; }

    ~DocumentPageFactoryOf() override
    {
        if (s_instance == this)
            s_instance = nullptr;
    }

protected:
    using DocumentPageFactory::DocumentPageFactory;

private:
    static inline Self *s_instance = nullptr;
};

} // namespace TViewSettingsUI
} // namespace Orvan
