#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace Document {

// The document program options (new documents' defaults). Registers its default
// table when constructed; the second registration phase has nothing to add.
class DocumentOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    DocumentOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~DocumentOptionsContainer() override;

    void initVariables(int phase);
};

} // namespace Document
} // namespace Orvan
