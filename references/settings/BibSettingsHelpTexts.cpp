/*
 * Supplies the wording for the help buttons of the bibliography style page, looked up by a
 * BibSettingsHelp number. The strings sit untranslated in one constant table whose row order
 * follows that enum, and titles, texts and bodies are translated when a caller asks for them.
 * Three bodies describe macros and are put together on request from a lead sentence, a table of
 * variables built from the reference fields, the document settings' style tags and a closing text.
 * A number outside the enum gives an empty result, apart from the button text, which falls back to
 * a default.
 */
#include "references/settings/BibSettingsHelpTexts.h"

#include "document/styles/DocumentSettings.h"
#include "references/model/BibUtils.h"

#include <QCoreApplication>

namespace Orvan {
namespace BibSettingsUI {

namespace {

// Has to match the context in the table's QT_TRANSLATE_NOOP entries character by character. Qt
// finds a translation by context and source text together, so a changed context here would leave
// the help in its source language.
const char Context[] = "Orvan::BibSettingsUI::BibSettingsDialog";

// Takes the place of QObject::tr, which free functions don't have. The table is constant data, so
// its texts are translated when they are asked for; a text without a translation comes back as it
// was passed.
QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// The pointers refer to string literals, which live as long as the program, so nobody owns or
// frees them.
struct HelpRow
{
    const char *button;
    // From here on the fields hold source texts that are only marked for translation; they have to
    // pass through tr() before they are shown. The object name above is an identifier and stays
    // untranslated.
    const char *title;
    const char *text;
    const char *body; // null where the body is put together from parts
};

// Indexed directly with a BibSettingsHelp value, so rows and enum must change together.
// HelpSortOrder is 4, for example, and row 4 counted from 0 belongs to sortOrderHelpPB. The length
// is fixed to HelpCount, which is 20: a surplus row fails to compile, but a missing one leaves
// null pointers at the end, and a misplaced one shows the wrong help without an error. Rows 14, 17
// and 19 have a null body, and helpBody has a case for each of them.
const HelpRow HelpRows[HelpCount] = {
    {"bibTitleHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Title of the Reference List Idea"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Title of the Reference List Idea"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The title of the list of references can be different depending on the style "
                       "used. For Harvard style this list is usually called \"Reference List\" whereas for APA and "
                       "most other styles \"References\".</body></html>\n")},
    {"refStyleHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "General Style"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "General Style Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>This field allows you to choose the algorithm used to generate the citation in "
                       "the text.<br>The available algorithms are:<br><table>\n"
                       "<tr><td>Algorithm</td><td>Output</td></tr>\n"
                       "<tr><td>Indexed</td><td>Indexed references, in order of appearance.</td></tr>\n"
                       "<tr><td>Harvard</td><td>Harvard style reference, author (year).</td></tr>\n"
                       "</table></body></html>\n")},
    {"authorAlgorithmHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Author Name in Citation"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Author Name in Citation"),
     QT_TRANSLATE_NOOP(
         "Orvan::BibSettingsUI::BibSettingsDialog",
         "<html><body>This field allows you to choose the algorithm used to generate the author name in the "
         "citation.<br>The available algorithms are:<br><table>\n"
         "<tr><td>Algorithm</td><td>Output</td></tr>\n"
         "<tr><td>Last Name Only</td><td>Only ever use the last name, e.g. \"Bloggs (2001)\".</td></tr>\n"
         "<tr><td>Last Name, Initials Only</td><td>Only ever use the last name followed by initials, e.g. "
         "\"Bloggs, J. (2001)\".</td></tr>\n"
         "<tr><td>Last Name, First Name Only</td><td>Only ever use the last name followed by first name, e.g. "
         "\"Bloggs, Joe (2001)\".</td></tr>\n"
         "<tr><td>Last Name (if not unique: Last Name, Initials)</td><td>Use \"last name\" (see above) and if the "
         "same last name appears with different initials, use \"last name, initials\".</td></tr>\n"
         "<tr><td>Last Name (if not unique: Last Name, First Name)</td><td>Use \"last name\" (see above) and if last "
         "name appears with different first names, unique use \"last name, first name\".</td></tr>\n"
         "<tr><td>Last Name, Initials (if not unique: Last Name, First Name)</td><td>Use \"last name, initials\", "
         "and if \"last name, initialis\" appears with different first names, use \"last name, first "
         "name\".</td></tr>\n"
         "</table></body></html>\n")},
    {"authorInListAlgorithmHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Author Name in List"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Author Name in List"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>This field allows you to choose the algorithm used to generate the author name "
                       "reference list.<br>The available algorithms are:<br><table>\n"
                       "<tr><td>Algorithm</td><td>Output</td></tr>\n"
                       "<tr><td>Last Name, Initials</td><td>Use the last name followed by initials, e.g. \"Bloggs, "
                       "J.\".</td></tr>\n"
                       "<tr><td>Last Name, First Name</td><td>Use the last name followed by first name, e.g. "
                       "\"Bloggs, Joe\".</td></tr>\n"
                       "</table></body></html>\n")},
    {"sortOrderHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Sort Order"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Sort Order Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The sort order  allows you to choose the order in which the references will be "
                       "listed.<br>The available values are:<br><table>\n"
                       "<tr><td>Sort Order</td><td>Algorithm</td></tr>\n"
                       "<tr><td>Indexed</td><td>Indexed references, in order of appearance.</td></tr>\n"
                       "<tr><td>Author</td><td>Sorted by author (year).</td></tr>\n"
                       "</table></body></html>\n")},
    {"dateFormatHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Date Format"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Date Format Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The date format is a simple expression that defines how a date is printed, "
                       "e.g. dd.MM.yyyy or MM/dd/yyyy.<br>The expressions available are:<br><table>\n"
                       "<tr><td>Expression</td><td>Output</td></tr>\n"
                       "<tr><td>d</td><td>the day as number without a leading zero (1 to 31)</td></tr>\n"
                       "<tr><td>dd</td><td>the day as number with a leading zero (01 to 31)</td></tr>\n"
                       "<tr><td>ddd</td><td>the abbreviated day name (e.g. Mon to Sun)</td></tr>\n"
                       "<tr><td>dddd</td><td>the long day name (e.g. Monday to Sunday)</td></tr>\n"
                       "<tr><td>M</td><td>the month as number without a leading zero (1 to 12)</td></tr>\n"
                       "<tr><td>MM</td><td>the month as number with a leading zero (01 to 12)</td></tr>\n"
                       "<tr><td>MMM</td><td>the abbreviated month name (e.g. Jan to Dec)</td></tr>\n"
                       "<tr><td>MMMM</td><td>the long month name (e.g. January to December)</td></tr>\n"
                       "<tr><td>yy</td><td>the year as two digit number (00 to 99)</td></tr>\n"
                       "<tr><td>yyyy</td><td>the year as four digit number</td></tr>\n"
                       "</table></body></html>\n")},
    {"maxNoAuthorsInTextHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Max No. Authors in Citation"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Max No. Authors in Citation Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The maximum number of authors to appear in the reference. Example: if the "
                       "reference has three authors Jones, M.; Smith, J. and Richards, A. and if this is set to 2 "
                       "then the reference will be \"Jones, M; Smith J. et al\".Note: this has to be set to at least "
                       "1.</body></html>\n")},
    {"maxNoAuthorsInListHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Max No. Authors in Reference"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Max No. Authors in List Entry Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The maximum number of authors to appear in the reference. Example: if the "
                       "reference has three authors Jones, M.; Smith, J. and Richards, A. and if this is set to 2 "
                       "then the reference will be \"Jones, M; Smith J. et al\".Note if set to zero, all authors will "
                       "be included (!)</body></html>\n")},
    {"andAuthorDirectStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect two authors"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "Text to connect two authors in direct reference description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>Enter here the string (including spaces) to be used to connect two authors when "
                       "used in a direct reference. Example: Enter \" and \" to get \"Jones, M. and Richards, "
                       "A.\"</body></html>\n")},
    {"andAuthorIndirectStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect two authors"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "Text to connect two authors in indirect reference description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>Enter here the string (including spaces) to be used to connect two authors when "
                       "used in an indirect reference. Example: Enter \" and \" to get \"(Jones, M. and Richards, "
                       "A.)\"</body></html>\n")},
    {"etalAuthorStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text if more authors"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text if more authors description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The text to use if there are more than \"Max No. Authors in Reference\" authors. "
                       "Example: if the reference has three authors Jones, M.; Smith, J. and Richards, A. and if "
                       "maximum number of authors is set to 2 and you enter here \" et al \" then the reference will "
                       "be \"Jones, M; Smith J. et al\".</body></html>\n")},
    {"sortAuthorsInRefHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Sort authors"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Sort authors description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>If ticked the authors will be sorted alphabetically in the reference itself (if "
                       "more than one author).</body></html>\n")},
    {"unknownAuthorHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text if author unknown"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Unknown author description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The text to be used if the author is unknown, e.g. \"anonymous\" or "
                       "\"unknown\".</body></html>\n")},
    {"unknownYearHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text if year unknown"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Unknown year description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The text to be used if the year is unknown, e.g. \"unknown\".</body></html>\n")},
    {"inTextIdStyleStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Reference Id in Text"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Reference Id in Text Description"), nullptr},
    {"inTextIdConcatStringHelpPB",
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect two references"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect two references Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The text to be used to connect two references, usually just a simple semicolon "
                       "followed by space (\"; \"). </table></body></html>\n")},
    {"inTextIdLastConcatStringHelpPB",
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect last two references"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Text to connect last two references Description"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>The text to be used to connect the last two references in a list of references, "
                       "usually just the word \"and\" followed by space (\"and \").</table></body></html>\n")},
    {"inListIdStyleStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "List Id"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "List Id (Macro) Description"), nullptr},
    {"inListIndentHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Hanging Indentation"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Hanging Indentation"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog",
                       "<html><body>Set the indentation used when author &amp; year is used. The second line is "
                       "indented by this amount.</body></html>\n")},
    {"inTextQuoteStyleStringHelpPB", QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Quote Style Macro"),
     QT_TRANSLATE_NOOP("Orvan::BibSettingsUI::BibSettingsDialog", "Quote Style Macro Description"), nullptr},
};

// Guards the access to HelpRows. HelpCount is the number of rows and not a help itself, so 0 to 19
// pass while -1 and 20 are refused.
bool validHelp(int help)
{
    return help >= 0 && help < HelpCount;
}

// A macro help: its first sentence, the variables, the style tags, its closing text.
QString macroHelp(const QString &lead, const QString &closing)
{
    // The lead has to open the html and body tags and the closing text has to end them, because
    // the variables table between them brings no such tags of its own.
    return lead + macroVariablesHelp() + Document::DocumentSettings::htmlStyleTagsHelpText() + closing;
}

} // namespace

// Gives an empty string and not null for a number outside the enum, so a caller can build a
// QString from it without a check. The pointer refers to static data and must not be freed.
const char *helpButtonName(int help)
{
    return validHelp(help) ? HelpRows[help].button : "";
}

// Gives the source text, which the caller translates with the context BibSettingsDialogBase and
// not with the one tr() uses in this file. The number is compared and not used as an index, so it
// needs no range check: 99 simply gets the plain text.
const char *helpButtonText(int help)
{
    // The ampersand makes H the button's keyboard mnemonic. Two buttons carry it, date format and
    // hanging indentation; the others get the text without one.
    return help == HelpDateFormat || help == HelpInListIndent ? QT_TRANSLATE_NOOP("BibSettingsDialogBase", "&Help...")
                                                              : QT_TRANSLATE_NOOP("BibSettingsDialogBase", "Help...");
}

// A number out of range gives a null QString, which also counts as empty.
QString helpTitle(int help)
{
    return validHelp(help) ? tr(HelpRows[help].title) : QString();
}

// Works like helpTitle on the row's text field, which may hold the same wording as the title, as
// it does for the two author name rows.
QString helpText(int help)
{
    return validHelp(help) ? tr(HelpRows[help].text) : QString();
}

// Chooses between two sources: the three macro helps are assembled here, and the others come
// ready-made from the table. The assembled ones are built anew on each call, so they follow the
// current language and list of reference fields.
QString helpBody(int help)
{
    switch (help) {
    case HelpInTextIdStyle:
        // Variables such as %index% survive in this text because no arg() call is made on it. For
        // the same reason a placeholder like %1 added here would be shown literally.
        return macroHelp(tr("<html><body>The macro used for the reference in the text. e.g. \"[%index%]\" will  "
                            "result in [1] for the first reference [2] for the second etc..<br>"),
                         tr("</body></html>"));
    case HelpInListIdStyle:
        // Here and in the next case the closing tags are a plain literal and bypass translation,
        // as they hold markup and no words.
        return macroHelp(tr("<html><body>The list id macro allows you to define the macro for the identifier in the "
                            "reference list.<br>"),
                         QStringLiteral("</body></html>\n"));
    case HelpInTextQuoteStyle:
        // The angle brackets of the example are written as entities so that the help window prints
        // the tags; as real tags they would turn the example italic.
        return macroHelp(tr("<html><body>The quote style macro allows you to define the macro for the quote when "
                            "text is inserted. So if you paste text into the program this macro defines how the "
                            "quote will look. Example \"&lt;i&gt;'%quote%'&lt;/i&gt;\"<br>"),
                         QStringLiteral("</body></html>\n"));
    default:
        // The range test has to come first because it protects the index in the second test. The
        // null test covers a row with neither a body nor a case above, which yields an empty
        // string.
        return validHelp(help) && HelpRows[help].body ? tr(HelpRows[help].body) : QString();
    }
}

// Builds the HTML table that the macro helps share, with one row for each field type BibUtils
// lists and in its order, so a field added there turns up in the help without a change here.
QString macroVariablesHelp()
{
    QString help = tr("<br>The variable values available are:<br><table>\n<tr><td>Variable</td><td>Value</td>\n");
    // In %%1% the middle %1 is the placeholder, and the outer percent signs stay as text because
    // no digit follows them. A key of id thus becomes %id%, the form used in a macro. A
    // translation of this row has to keep both %1 and %2.
    const QString row = tr("<tr><td>%%1%</td><td>%2</td>\n");
    // The translated row serves as a template: arg() returns a filled copy and leaves row
    // unchanged for the next field. Key and description go in with one call, so text inserted for
    // the key is not searched for %2.
    for (BibRefLib::BibUtils::FieldType field : BibRefLib::BibUtils::fieldTypes())
        help += row.arg(BibRefLib::BibUtils::fieldKey(field), BibRefLib::BibUtils::fieldDescription(field));
    return help + QLatin1String("</table>");
}

} // namespace BibSettingsUI
} // namespace Orvan
