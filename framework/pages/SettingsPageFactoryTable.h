#pragma once

#include <functional>

namespace Orvan {
namespace OrvanBase {
class Container;
}

namespace OrvanUtil {

// The settings pages of the program, in the order their factories are created. That order
// decides only which of two pages with the same page number comes first.
enum class SettingsPageKind {
    MapSettings,
    MapOptions,
    GeneralProgram,
    Presenter,
    Painter,
    Speech,
    Spelling,
    TextView,
    TableOfContents,
    ClipartViewer,
    PhraseBank,
    Bibliography,
    TextEditor,
    ImageRefs,
    TableRefs,
    TableEditor,
    Ribbon,
};

// How the settings commands create every page factory without linking the libraries that own
// the pages: each library registers the creating function of its pages at start-up, and the
// first window's settings manager runs them all. A creating function makes its factory only
// once per process, so later windows create nothing; it gets the window's container (the
// ribbon page keeps that window's dock-widget manager).
class SettingsPageFactoryTable
{
public:
    using Creator = std::function<void(OrvanBase::Container *)>;

    // Replaces any earlier creating function of the kind.
    static void registerKind(SettingsPageKind kind, Creator creator);
    static void unregisterKind(SettingsPageKind kind);
    static bool isRegistered(SettingsPageKind kind);

    // Runs every registered creating function in the order of the kinds.
    static void createFactories(OrvanBase::Container *container);

private:
    SettingsPageFactoryTable() = delete;
};

} // namespace OrvanUtil
} // namespace Orvan
