#include "document/styles/DocumentSettings.h"
#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/FuzzInput.h"
#include "ribbon/settings/StyleFiles.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::startGuiApplication(argc, argv);
    return 0;
}

// Reads a style file as the import does: a look at every style it holds in a record of its
// own, then the chosen styles into a target whose upload destination must survive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    QDomDocument dom;
    if (!dom.setContent(FuzzInput::text(data, size)))
        return 0;
    using Orvan::Document::DocumentSettings;
    Orvan::SettingsUI::dropUploadPassword(dom);
    DocumentSettings probe(nullptr, nullptr, nullptr);
    const int found = probe.readXML(dom, DocumentSettings::All);
    DocumentSettings target(nullptr, nullptr, nullptr);
    Orvan::SettingsUI::keepUploadDestination(dom, target);
    Orvan::SettingsUI::keepOnlyStyles(dom);
    target.readXML(dom, found);
    return 0;
}
