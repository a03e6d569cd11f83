#include "platform/office/OfficeBackends.h"

#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/WordAutomation.h"

namespace Orvan {
namespace Office {

void registerOfficeBackends()
{
    AutomationFactory::setMaker(QLatin1String(Sig::WordApplication), &WordObject::createApplication);
}

} // namespace Office
} // namespace Orvan
