#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace Orvan {
namespace Office {

class AutomationObject;

// Makes the application object of a program by its ProgID ("Word.Application",
// "PowerPoint.Application"). Each back end registers its maker; tests put a recording fake in
// a maker's place for as long as an AutomationOverride lives.
using AutomationMaker = std::function<AutomationObject *()>;

class AutomationFactory
{
public:
    // The caller owns the object; null when no program of that ProgID can be started.
    static std::unique_ptr<AutomationObject> create(const QString &progId);
    // Replaces the maker of a ProgID; an empty maker removes it. Returns the previous maker.
    static AutomationMaker setMaker(const QString &progId, AutomationMaker maker);
    static bool hasMaker(const QString &progId);
};

// Puts a maker in place of a ProgID's for the override's lifetime.
class AutomationOverride
{
public:
    AutomationOverride(const QString &progId, AutomationMaker maker);
    ~AutomationOverride();
    AutomationOverride(const AutomationOverride &) = delete;
    AutomationOverride &operator=(const AutomationOverride &) = delete;

private:
    QString m_progId;
    AutomationMaker m_previous;
};

} // namespace Office
} // namespace Orvan
