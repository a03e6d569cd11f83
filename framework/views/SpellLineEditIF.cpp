/*
 * Holds the process-wide maker of spelling adapters for one-line fields, which create() calls with
 * the field, checker and parent unchanged.
 */
#include "framework/views/SpellLineEditIF.h"

namespace Orvan {
namespace SpellCheckerLib {

namespace {

SpellLineEditIF::Creator &spellLineEditCreator()
{
    static SpellLineEditIF::Creator creator;
    return creator;
}

} // namespace

SpellLineEditIF::SpellLineEditIF(QObject *parent)
    : QObject(parent)
{
}

SpellLineEditIF::~SpellLineEditIF() = default;

void SpellLineEditIF::setCreator(const Creator &creator)
{
    spellLineEditCreator() = creator;
}

SpellLineEditIF *SpellLineEditIF::create(QLineEdit *edit, SpellChecker *checker, QObject *parent)
{
    const Creator &creator = spellLineEditCreator();
    // The test has to stay: calling an empty std::function throws std::bad_function_call.
    return creator ? creator(edit, checker, parent) : nullptr;
}

} // namespace SpellCheckerLib
} // namespace Orvan
