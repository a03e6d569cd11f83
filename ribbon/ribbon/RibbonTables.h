#pragma once

namespace Orvan {
namespace RibbonMan {

// The ribbon is generated from three constant tables: the pages (tabs), the titled groups on
// them and the items in the groups. They hold registry keys of commands ("paste" + "edit" =
// "pasteedit"), captions and layout flags only; the ribbon manager looks every key up in the
// window's registry when it builds the ribbon, and a key nobody registered adds nothing.
// Captions keep their "&" markers and are used untranslated. Each table ends with a record
// whose texts are null.

struct RibbonPageDef
{
    const char *key;
    const char *caption;
    // A contextual page is made hidden and shown only on request.
    bool contextual;
};

struct RibbonGroupDef
{
    const char *pageKey;
    // Unique over the table; the items name their group by it.
    const char *groupKey;
    const char *caption;
    // Command key of the group's dialog launcher; empty or null for none.
    const char *launcher;
};

struct RibbonItemDef
{
    // A command key, or with a ";" a list of several: "toolbar;key;separator;key..."
    // becomes one compact tool-bar control, "menu;lead;key..." one drop-down button with the
    // lead command's icon and text.
    const char *name;
    const char *groupKey;
    // A large button (text under the icon) rather than a small one; unused by such lists.
    bool large;
};

const RibbonPageDef *ribbonPages();
const RibbonGroupDef *ribbonGroups();
const RibbonItemDef *ribbonItems();

} // namespace RibbonMan
} // namespace Orvan
