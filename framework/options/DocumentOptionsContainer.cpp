/*
 * Offers the starting canvas size and the default idea size as integers kept in the shared
 * variable store. The constructor registers their default texts, and the getters and setters go
 * through two small helpers that cope with a missing store and skip writes that change nothing.
 */
#include "framework/options/DocumentOptionsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace Document {

namespace {

// Defaults are texts and become numbers on reading. The row of null pointers ends the table and
// must stay last.
const Orvan::UIUtil::SettingDefault documentOptionDefaults[] = {
    {&Orvan::Util::VariableDefs::ProgramOptions::initialcanvaswidth, "800"},
    {&Orvan::Util::VariableDefs::ProgramOptions::initialcanvasheight, "600"},
    {&Orvan::Util::VariableDefs::DocumentOptions::defaultideasize, "100"},
    {nullptr, nullptr},
};

// Gives 0 without a store, and also when the stored text is not a number, so callers cannot tell
// these cases from a real 0.
int documentOptionInt(const Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def)
{
    return store ? store->value(def).toInt() : 0;
}

// With 800 in effect, setting 800 writes nothing and setting 1024 stores 1024. The comparison uses
// the converted number, not the stored text.
void setDocumentOptionInt(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, int value)
{
    if (store && documentOptionInt(store, def) != value)
        store->setVariable(def, QVariant(value));
}

} // namespace

DocumentOptionsContainer::DocumentOptionsContainer(Orvan::Util::VariableContainer *store,
                                                   Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(documentOptionDefaults);
}

DocumentOptionsContainer::~DocumentOptionsContainer() = default;

void DocumentOptionsContainer::registerDefaults(bool skip)
{
    if (!skip)
        addVariables(documentOptionDefaults);
}

int DocumentOptionsContainer::initialCanvasWidth() const
{
    return documentOptionInt(store(), Orvan::Util::VariableDefs::ProgramOptions::initialcanvaswidth);
}

int DocumentOptionsContainer::initialCanvasHeight() const
{
    return documentOptionInt(store(), Orvan::Util::VariableDefs::ProgramOptions::initialcanvasheight);
}

// Puts two separate options together, so with the defaults in effect it gives 800 by 600.
QSize DocumentOptionsContainer::initialCanvasSize() const
{
    return QSize(initialCanvasWidth(), initialCanvasHeight());
}

int DocumentOptionsContainer::defaultIdeaSize() const
{
    return documentOptionInt(store(), Orvan::Util::VariableDefs::DocumentOptions::defaultideasize);
}

void DocumentOptionsContainer::setInitialCanvasWidth(int width)
{
    setDocumentOptionInt(store(), Orvan::Util::VariableDefs::ProgramOptions::initialcanvaswidth, width);
}

void DocumentOptionsContainer::setInitialCanvasHeight(int height)
{
    setDocumentOptionInt(store(), Orvan::Util::VariableDefs::ProgramOptions::initialcanvasheight, height);
}

void DocumentOptionsContainer::setDefaultIdeaSize(int size)
{
    setDocumentOptionInt(store(), Orvan::Util::VariableDefs::DocumentOptions::defaultideasize, size);
}

} // namespace Document
} // namespace Orvan
