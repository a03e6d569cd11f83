/*
 * Binds the Word and PowerPoint ProgIDs to the functions that make their application objects;
 * until a maker is set for a ProgID, AutomationFactory::create returns null for it.
 */
#include "platform/office/OfficeBackends.h"

#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/WordAutomation.h"
#include "platform/office/powerpoint/PowerPointAutomation.h"

namespace Orvan {
namespace Office {

void registerOfficeBackends()
{
    AutomationFactory::setMaker(QLatin1String(Sig::WordApplication), &WordObject::createApplication);
    AutomationFactory::setMaker(QLatin1String(Sig::PowerPointApplication), &PowerPointObject::createApplication);
}

} // namespace Office
} // namespace Orvan
