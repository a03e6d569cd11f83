/*
 * Fills the ribbon's file menu with commands found by key in the registry. Simple commands become
 * direct entries, while open, save and print become blocks: an entry standing in for a lead
 * command, with a pop-up page that lists the lead and its related commands. Keys are looked up
 * once, during fillRibbonFileMenu(), so the managers have to register their actions before it; an
 * entry whose command is missing is left out. The quit button is added in any case.
 */
#include "ribbon/ribbon/RibbonFileMenu.h"

#include "framework/managers/UIWidgetRegistry.h"
#include "platform/ribbon/RibbonSystemMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLatin1String>
#include <QWidget>

namespace Orvan {
namespace RibbonMan {

namespace {

// This has to equal the context in the QT_TRANSLATE_NOOP calls below, or translate() finds no
// translation and the captions stay in English.
const char *const kFileMenuContext = "Orvan::RibbonMan::RibbonManager";

// One block of the menu: the key of its lead command, the untranslated caption of its pop-up page,
// and the keys listed there after the lead.
struct FileMenuBlock
{
    const char *lead;
    const char *caption;
    // Reading stops at the first null or after five keys, so a gap would cut off the keys behind
    // it.
    const char *further[5];
};

const FileMenuBlock kOpenBlock = {"fileopendocman",
                                  QT_TRANSLATE_NOOP("Orvan::RibbonMan::RibbonManager", "Open and import documents."),
                                  {"filedownloaddocman", "fileimportdocman", "batchconvertdocman", nullptr}};
const FileMenuBlock kSaveBlock = {"filesavedocman", QT_TRANSLATE_NOOP("Orvan::RibbonMan::RibbonManager", "Save documents."),
                                  {"filesaveasdocman", "filesaveastemplatedocman", "webuploadwizarddocman",
                                   "savesettingsdocman", nullptr}};
const FileMenuBlock kPrintBlock = {"printprintman",
                                   QT_TRANSLATE_NOOP("Orvan::RibbonMan::RibbonManager", "Preview and print the document."),
                                   {"printwithalltitlesprintman", "printpreviewprintman", "pagesetupprintman", nullptr}};

// Null both for an unknown key and for an object that is not an action; callers skip the entry
// then.
QAction *registeredFileAction(OrvanBase::UIWidgetRegistry *registry, const char *key)
{
    return qobject_cast<QAction *>(registry->objectByName(QLatin1String(key)));
}

void addFileMenuEntry(RibbonKit::RibbonSystemMenu *menu, OrvanBase::UIWidgetRegistry *registry, const char *key)
{
    if (QAction *action = registeredFileAction(registry, key))
        menu->addAction(action);
}

// The entry is an action of its own, since the lead command also heads the block's pop-up
// page. It runs the lead command and follows its enabled and visible state: a command its
// manager disabled must not run from here either.
void addFileMenuBlock(RibbonKit::RibbonSystemMenu *menu, OrvanBase::UIWidgetRegistry *registry, QWidget *window,
                      const FileMenuBlock &block)
{
    QAction *lead = registeredFileAction(registry, block.lead);
    if (!lead)
        return;
    auto *entry = new QAction(lead->icon(), lead->text(), window);
    entry->setObjectName(QLatin1String(block.lead));
    auto follow = [entry, lead]() {
        entry->setEnabled(lead->isEnabled());
        entry->setVisible(lead->isVisible());
    };
    follow();
    QObject::connect(lead, &QAction::changed, entry, follow);
    menu->addAction(entry);
    RibbonKit::RibbonPageSystemPopup *page = menu->addPageSystemPopup(
        QCoreApplication::translate(kFileMenuContext, block.caption), entry, true);
    // This emits the lead's signal without calling its trigger(), so the lead's own enabled state
    // is not checked on the way. The entry has to be disabled itself, which follow() takes care
    // of.
    QObject::connect(entry, &QAction::triggered, lead, &QAction::triggered);
    // For the print block the page lists printprintman first and then the three further keys, each
    // only if registered.
    page->addAction(lead);
    for (const char *key : block.further) {
        if (!key)
            break;
        if (QAction *action = registeredFileAction(registry, key))
            page->addAction(action);
    }
}

} // namespace

void fillRibbonFileMenu(RibbonKit::RibbonSystemMenu *menu, OrvanBase::UIWidgetRegistry *registry, QWidget *window)
{
    if (!menu || !registry)
        return;
    addFileMenuEntry(menu, registry, "filenewdocman");
    addFileMenuEntry(menu, registry, "filenewfromtemplatedocman");
    addFileMenuBlock(menu, registry, window, kOpenBlock);
    addFileMenuBlock(menu, registry, window, kSaveBlock);
    menu->addSeparator();
    addFileMenuBlock(menu, registry, window, kPrintBlock);
    // The separator belongs to this entry; without the command neither is added.
    if (QAction *properties = registeredFileAction(registry, "filepropertiesdocman")) {
        menu->addAction(properties);
        menu->addSeparator();
    }
    addFileMenuEntry(menu, registry, "fileclosedocwindowman");

    const QString application = QGuiApplication::applicationDisplayName();
    QAction *quitButton = menu->addPopupBarAction(QCoreApplication::translate("Orvan::RibbonMan::RibbonManager", "&Quit %1").arg(application));
    quitButton->setObjectName(QStringLiteral("quitbutton"));
    // A quit button with no command behind it would do nothing when pressed, so it is disabled.
    if (QAction *quit = registeredFileAction(registry, "quitdocwindowman"))
        QObject::connect(quitButton, &QAction::triggered, quit, &QAction::triggered);
    else
        quitButton->setEnabled(false);
}

} // namespace RibbonMan
} // namespace Orvan
