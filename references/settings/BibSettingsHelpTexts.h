#pragma once

#include <QString>

namespace Orvan {
namespace BibSettingsUI {

// The help buttons of the bibliography style page, in the order of the page's help slots.
enum BibSettingsHelp {
    HelpBibTitle,
    HelpRefStyle,
    HelpAuthorAlgorithm,
    HelpAuthorInListAlgorithm,
    HelpSortOrder,
    HelpDateFormat,
    HelpMaxNoAuthorsInText,
    HelpMaxNoAuthorsInList,
    HelpAndAuthorDirect,
    HelpAndAuthorIndirect,
    HelpEtalAuthor,
    HelpSortAuthorsInRef,
    HelpUnknownAuthor,
    HelpUnknownYear,
    HelpInTextIdStyle,
    HelpInTextIdConcat,
    HelpInTextIdLastConcat,
    HelpInListIdStyle,
    HelpInListIndent,
    HelpInTextQuoteStyle,
    HelpCount
};

// The button's object name and its (untranslated) text.
const char *helpButtonName(int help);
const char *helpButtonText(int help);

// The help window's title, its line of text and the explanation it shows below, translated.
QString helpTitle(int help);
QString helpText(int help);
QString helpBody(int help);

// Every variable a citation macro may use, one table row per reference field ("%id%" first).
QString macroVariablesHelp();

} // namespace BibSettingsUI
} // namespace Orvan
