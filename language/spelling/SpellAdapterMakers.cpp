/*
 * Registers SpellResult with Qt's meta-type system and installs the two creator functions that
 * build a spelling adapter for a text edit or a line edit, handing on the checker and the parent.
 */
#include "language/spelling/SpellAdapterMakers.h"

#include "language/spelling/SpellLineEdit.h"
#include "language/spelling/SpellTextEdit.h"

namespace Orvan {
namespace SpellCheckerLib {

void registerSpellAdapterMakers()
{
    qRegisterMetaType<SpellResult>();
    SpellTextEditIF::setCreator([](QTextEdit *edit, SpellChecker *checker, QObject *parent) -> SpellTextEditIF * {
        return new SpellTextEdit(edit, checker, parent);
    });
    SpellLineEditIF::setCreator([](QLineEdit *edit, SpellChecker *checker, QObject *parent) -> SpellLineEditIF * {
        return new SpellLineEdit(edit, checker, parent);
    });
}

} // namespace SpellCheckerLib
} // namespace Orvan
