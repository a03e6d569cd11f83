/*
 * Holds the process-wide maker of spelling adapters for rich-text edits; create() makes one and
 * adapterOf() finds it again among the edit's children.
 */
#include "framework/views/SpellTextEditIF.h"

#include <QTextEdit>

namespace Orvan {
namespace SpellCheckerLib {

namespace {

SpellTextEditIF::Creator &spellTextEditCreator()
{
    static SpellTextEditIF::Creator creator;
    return creator;
}

} // namespace

SpellTextEditIF::SpellTextEditIF(QObject *parent)
    : QObject(parent)
{
}

SpellTextEditIF::~SpellTextEditIF() = default;

void SpellTextEditIF::setCreator(const Creator &creator)
{
    spellTextEditCreator() = creator;
}

SpellTextEditIF *SpellTextEditIF::create(QTextEdit *edit, SpellChecker *checker, QObject *parent)
{
    const Creator &creator = spellTextEditCreator();
    return creator ? creator(edit, checker, parent) : nullptr;
}

SpellTextEditIF *SpellTextEditIF::adapterOf(const QTextEdit *edit)
{
    // This only searches and makes nothing, so an adapter created with a parent other than the
    // edit is not found.
    return edit ? edit->findChild<SpellTextEditIF *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace SpellCheckerLib
} // namespace Orvan
