#pragma once

namespace Orvan {
namespace OrvanBase {

// The kinds of feature manager a container holds. The value is the manager's position in
// the container's broadcast order: managers are set up, started and told of events from
// position 0 upwards, whatever order they were created in.
enum class ManagerKind : int {
    DockWidgets = 0,
    PopupMenus = 1,
    Documents = 2,
    DocWindows = 3,
    Operations = 4,
    Print = 5,
    Animation = 6,
    Camera = 7,
    Edit = 8,
    Find = 9,
    IdeaStatus = 10,
    References = 11,
    Spelling = 12,
    Help = 13,
    Speech = 14,
    MapView = 15,
    TextView = 16,
    Unused = 17, // never filled
    ClipartView = 18,
    Scribble = 19,
    Presentation = 20,
    PhraseBank = 21,
    RealCamera = 22,
    Zotero = 23,
    Tables = 24,
    Settings = 25,
    ViewActivation = 26,
    Ribbon = 27,
};

constexpr int ManagerKindCount = 28;

} // namespace OrvanBase
} // namespace Orvan
