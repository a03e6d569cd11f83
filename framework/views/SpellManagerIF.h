#pragma once

class QMenu;
class QObject;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
class SpellCheckJob;
}

namespace SpellMan {

class SpellView;

// What the window's spelling manager offers the views and editors below it.
class SpellManagerIF
{
public:
    virtual ~SpellManagerIF() = default;

    // The process-wide checker, started first when it is not; null when there is none.
    virtual SpellCheckerLib::SpellChecker *spellChecker() = 0;
    virtual bool isSpellCheckerRunning() const = 0;
    // Adds "S&pell" for a view with a selection whose editing is not blocked.
    virtual void addSpellMenuActions(SpellView *view, QMenu *menu, bool editBlocked) = 0;
    // Runs a spell check over a job of its own (a floating editor's text), its dialog over the
    // parent; the run goes when it ends.
    virtual void startSpellCheck(SpellCheckerLib::SpellCheckJob *job, QObject *parent) = 0;
    // Continuous underlining on or off in every window.
    virtual void setEnableSyntaxHighlighter(bool enabled) = 0;
};

// The started checker of the container's spelling manager, or null; editors pass it to their
// spelling adapters when they are built.
SpellCheckerLib::SpellChecker *spellCheckerOf(const QObject *container);

} // namespace SpellMan
} // namespace Orvan
