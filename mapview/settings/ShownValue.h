#pragma once

namespace Orvan {
namespace MMViewSettingsUI {

// A stored value beside what its control showed for it. A control cannot show every stored
// value (a spin box clamps to its range, a slider has whole steps, a list may lack the value,
// a count of days drops the odd minutes), so the stored value goes back unchanged until the
// user moves the control away from what it showed.
template <typename Value, typename Shown = Value>
class ShownValue
{
public:
    // Call after the control took the value, with what the control then shows.
    void show(const Value &stored, const Shown &shown)
    {
        m_stored = stored;
        m_shown = shown;
    }
    // The stored value while the control still shows what it showed, else the control's value.
    Value read(const Shown &now, const Value &fromControl) const { return now == m_shown ? m_stored : fromControl; }

private:
    Value m_stored{};
    Shown m_shown{};
};

} // namespace MMViewSettingsUI
} // namespace Orvan
