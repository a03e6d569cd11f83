/*
 * Answers questions about reference types, their fields, author-name forms, sort orders and
 * reference styles from constant tables built into the program. The public methods are thin: they
 * pass the right table to a small set of templates, which scan it by id or by key. Ids are plain
 * ints that mean something only together with their table, while keys are the untranslated form
 * that BibRefStruct::writeXml puts into XML. Names and descriptions are held as source text and
 * translated on each call, so nothing has to be loaded before the first lookup. Unknown input
 * gives 0, false, an empty string or an empty list.
 */
#include "references/model/BibUtils.h"

#include <QMetaType>

#include <algorithm>
#include <iterator>

namespace Orvan {
namespace BibRefLib {

namespace {

// Has to equal, letter for letter, the context literal repeated in the QT_TRANSLATE_NOOP calls of
// the tables. Translations are filed under that context, so with a different one translate() would
// find no entry and return the source text.
const char kContext[] = "Orvan::BibRefLib::BibUtils";

// One reference field. The struct is an aggregate filled by position, so inserting or moving a
// member means changing the kFields rows in step. The strings are literals that live as long as
// the program, so no row owns memory.
struct FieldRow
{
    // Unique within kFields and above 0, because 0 is what idFromKey() returns for an unknown key
    // and what an unused FieldSlot holds.
    int id;
    // Ends up in XML as the name attribute of a RefField, so changing a key changes the written
    // form. Keep it to ASCII, since it is compared and converted as Latin-1.
    const char *key;
    // Source text that also serves as the lookup key for its translation. Rewording it cuts it off
    // from existing translations until those are updated.
    const char *name;
    const char *description;
    // A QMetaType id. The rows use QString except for "id" (QUuid), "url" (QUrl) and "accessdate"
    // (QDate). Year, month, day and pages are strings too, so code must not count on numbers
    // there.
    int valueType;
    // Set for author, editor, publisher and similar fields. Their value type is QString like that
    // of a plain text field, so this flag is what tells them apart.
    bool personList;
};

// Ties a field to a reference type. The required mark sits here and not in FieldRow because it
// differs by type: author (5) is required for "article" but optional for "booklet".
struct FieldSlot
{
    // An id from kFields, or 0 for an unused slot. The language zero-fills the slots a row leaves
    // out, so rows need no end marker.
    int field;
    bool required;
};

// One reference type with the fields it uses. The slots are stored inside the row, so each row
// takes up the full array however few it fills.
struct RefTypeRow
{
    int id;
    // Written by BibRefStruct::writeXml as the reftype attribute, so it is part of the XML form
    // and not just a label.
    const char *key;
    const char *name;
    const char *description;
    // The longest row, "booksection", fills 17 of the 18 slots. A row with more than 18 does not
    // compile, so the size has to grow first. Slot order is the order in which refTypeFields()
    // returns the fields.
    FieldSlot fieldSlots[18];
};

// Serves the three tables that need only the common columns. The templates below reach id, key,
// name and description by member name, so these must be spelled alike in all the row types.
struct NamedRow
{
    int id;
    const char *key;
    const char *name;
    const char *description;
};

// Table order matters: list functions return it, and lookups by id take the
// first row, so the second row of id 19 ("film") is only ever found by key.
const FieldRow kFields[] = {
    { 1, "id", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Id"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Uuid, a permanent identifier."), QMetaType::QUuid, false },
    { 2, "tag", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Tag"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Short title used to identify the reference in the document."), QMetaType::QString, false },
    { 3, "address", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Address"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Publisher's address (usually just the city, but can be the full address for lesser-known publishers)."), QMetaType::QString, false },
    { 4, "country", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Country"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Country (of the publisher)."), QMetaType::QString, false },
    { 5, "author", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Author"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name(s) of the author(s) (in the case of more than one author, separated by semicolon (e.g. \"Halvern, B.; Quon, Tavel\"))."), QMetaType::QString, true },
    { 6, "translator", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Translator"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name(s) of the translator(s) (in the case of more than one author, separated by semicolon (e.g. \"Halvern, B.; Quon, Tavel\"))."), QMetaType::QString, true },
    { 7, "booktitle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book Title"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The title of the book, if only part of it is being cited."), QMetaType::QString, false },
    { 8, "edition", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Edition"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The edition of a book, long form (such as \"first\" or \"second\")."), QMetaType::QString, false },
    { 9, "editor", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Editor"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name(s) of the editor(s)."), QMetaType::QString, true },
    { 10, "eprint", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "EPrint"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The identifier of an electronic publication, often a preprint or a technical report."), QMetaType::QString, false },
    { 11, "howpublished", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Publishing Method"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "How it was published, if the publishing method is nonstandard."), QMetaType::QString, false },
    { 12, "institution", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Institution"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The institution that was involved in the publishing, but not necessarily the publisher."), QMetaType::QString, false },
    { 13, "journal", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Journal"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The journal or magazine the work was published in."), QMetaType::QString, false },
    { 15, "month", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Month"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The month of publication (or, if unpublished, the month of creation)."), QMetaType::QString, false },
    { 14, "day", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Day"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The day of publication (or, if unpublished, the day of creation)."), QMetaType::QString, false },
    { 16, "note", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Note"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Miscellaneous extra information."), QMetaType::QString, false },
    { 17, "number", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Number"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The \"(issue) number\" of a journal, magazine, or tech-report, if applicable. (Most publications have a \"volume\", but no \"number\" field.)."), QMetaType::QString, false },
    { 18, "standardnumber", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Standard Number"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The standard number, usually ISBN."), QMetaType::QString, false },
    { 19, "organization", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Organisation"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The conference sponsor."), QMetaType::QString, false },
    { 20, "pages", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Pages"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Page number(s) or page range, separated either by commas or dash to express range."), QMetaType::QString, false },
    { 31, "chapter", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Chapter"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Chapter number(s) or chapter range, separated either by commas or dash to express range."), QMetaType::QString, false },
    { 21, "publisher", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Publisher"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The publisher's name."), QMetaType::QString, true },
    { 22, "school", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "School"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The school where the thesis was written."), QMetaType::QString, false },
    { 23, "series", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book Series"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The series of books the book was published in (e.g. \"The Hardy Boys\" or \"Lecture Notes in Computer Science\")."), QMetaType::QString, false },
    { 24, "title", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Title"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The title of the work."), QMetaType::QString, false },
    { 25, "shorttitle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Short Title"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The short title of the work."), QMetaType::QString, false },
    { 26, "type", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Type"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The type of report, for example, \"Research Note\"."), QMetaType::QString, false },
    { 28, "url", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "URL"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The Uniform Resource Locator address (usually \"http://servername/link\")."), QMetaType::QUrl, false },
    { 29, "doi", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "DOI"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The Digital Object Identifier (DOI number)."), QMetaType::QString, false },
    { 30, "volume", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Volume"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The volume of a journal or multi-volume book"), QMetaType::QString, false },
    { 27, "year", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Year"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The year of publication (or, if unpublished, the year of creation)"), QMetaType::QString, false },
    { 32, "accessdate", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Access Date"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The date this reference was accessed."), QMetaType::QDate, false },
    { 33, "quote", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Quote"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The actual text quoted."), QMetaType::QString, false },
    { 34, "artist", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Artist"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The artist name (for works of art)."), QMetaType::QString, true },
    { 35, "medium", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Medium"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The medium of the original work of art."), QMetaType::QString, false },
    { 36, "repository", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Repository"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The repository (museum, gallery) which houses the original work of art."), QMetaType::QString, false },
    { 37, "dimension", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Dimension"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The dimension of the original work of art."), QMetaType::QString, false },
    { 38, "figureno", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Figure No."), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The figure number referenced to."), QMetaType::QString, false },
    { 39, "plateno", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Plate No."), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The plate number referenced to."), QMetaType::QString, false },
    { 40, "campaigntitle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Campaign Title"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The title of the advertising campaign."), QMetaType::QString, false },
    { 41, "photographer", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Photographer"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the photographer."), QMetaType::QString, true },
    { 42, "filmtitle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Film title"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the film."), QMetaType::QString, false },
    { 43, "director", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Director"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the (film) director."), QMetaType::QString, true },
    { 47, "distributor", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Distributor"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the (film) distributor."), QMetaType::QString, true },
    { 48, "performer", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Performer"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the (film) performer(s)."), QMetaType::QString, true },
    { 49, "writer", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Writer"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The name of the (film) writer(s)."), QMetaType::QString, true },
    { 44, "owner", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Owner"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The owner of the referenced item."), QMetaType::QString, true },
    { 46, "placeofproduction", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Place of production"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The place (country, studio) where the film was produced."), QMetaType::QString, false },
    { 45, "studio", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Studio or production company"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The studio or production company that produced the film."), QMetaType::QString, false },
};

// Each inner pair is a field id and its required mark: in the "book" row, { 9, true } makes editor
// required and { 30, false } makes volume optional. Fields 1 ("id") and 2 ("tag") stand in no row,
// so refTypeFields() does not return them. A field id used here must exist in kFields, or the key
// and name lookups for it give empty strings; the compiler does not check this.
const RefTypeRow kRefTypes[] = {
    { 1, "article", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Article"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "An article from a journal or magazine."), { { 5, true }, { 24, true }, { 13, true }, { 27, true }, { 30, false }, { 17, false }, { 20, false }, { 15, false }, { 29, false }, { 33, false }, { 16, false } } },
    { 13, "electronicarticle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Electronic Journal Article"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "An article from an online journal."), { { 5, true }, { 24, true }, { 13, true }, { 27, true }, { 28, false }, { 30, false }, { 17, false }, { 20, false }, { 15, false }, { 29, false }, { 16, false }, { 32, false }, { 33, false } } },
    { 2, "book", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A book with an explicit publisher."), { { 5, true }, { 9, true }, { 24, true }, { 21, true }, { 27, true }, { 30, false }, { 23, false }, { 29, false }, { 3, false }, { 4, false }, { 8, false }, { 15, false }, { 16, false }, { 33, false } } },
    { 3, "booklet", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Booklet"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A work that is printed and bound, but without a named publisher or sponsoring institution."), { { 24, true }, { 5, false }, { 11, false }, { 3, false }, { 4, false }, { 15, false }, { 27, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 4, "booksection", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book Section"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A part of a book, usually untitled. May be a chapter (or section or whatever) and/or a range of pages."), { { 5, true }, { 9, true }, { 24, true }, { 7, false }, { 31, true }, { 20, true }, { 21, true }, { 27, true }, { 30, false }, { 23, false }, { 29, false }, { 3, false }, { 4, false }, { 8, false }, { 15, false }, { 16, false }, { 33, false } } },
    { 5, "bookpart", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book Part"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A part of a book having its own title."), { { 5, true }, { 24, true }, { 7, false }, { 31, true }, { 20, true }, { 21, true }, { 27, true }, { 30, false }, { 23, false }, { 29, false }, { 3, false }, { 4, false }, { 8, false }, { 15, false }, { 16, false }, { 33, false } } },
    { 6, "manual", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Manual"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Technical documentation."), { { 24, true }, { 5, false }, { 19, false }, { 3, false }, { 8, false }, { 15, false }, { 27, false }, { 20, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 7, "mastersthesis", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Master's Thesis"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A Master's thesis."), { { 5, true }, { 24, true }, { 22, true }, { 27, true }, { 3, false }, { 4, false }, { 15, false }, { 20, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 8, "misc", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Miscellaneous Publication"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Miscellaneous Publication, use when nothing else fits."), { { 5, false }, { 24, false }, { 11, false }, { 15, true }, { 27, false }, { 20, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 9, "phdthesis", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "PhD Thesis"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A PhD thesis."), { { 5, true }, { 24, true }, { 22, true }, { 27, true }, { 3, false }, { 4, false }, { 4, false }, { 15, false }, { 20, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 10, "proceedings", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Proceedings"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "The proceedings of a conference."), { { 5, true }, { 24, true }, { 7, true }, { 27, true }, { 9, false }, { 20, false }, { 19, false }, { 21, false }, { 3, false }, { 4, false }, { 15, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 11, "proceedingsarticle", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Proceedings Article"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "An article in a conference proceedings."), { { 5, true }, { 24, true }, { 7, true }, { 27, true }, { 9, false }, { 23, false }, { 20, false }, { 19, false }, { 21, false }, { 3, false }, { 4, false }, { 15, false }, { 29, false }, { 16, false }, { 33, false } } },
    { 12, "techreport", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Report"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A report published by a school or other institution, usually numbered within a series."), { { 5, true }, { 24, true }, { 12, true }, { 27, true }, { 26, false }, { 17, false }, { 3, false }, { 4, false }, { 15, false }, { 16, false }, { 20, false }, { 33, false } } },
    { 14, "webpage", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Web Page"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A web page."), { { 5, true }, { 24, true }, { 19, true }, { 27, true }, { 28, false }, { 32, false }, { 16, false }, { 33, false } } },
    { 24, "unpublished", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Unpublished"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "A document having an author and title, but not formally published."), { { 5, true }, { 24, true }, { 16, true }, { 15, false }, { 27, false }, { 20, false }, { 33, false } } },
    { 15, "artwork", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Work of Art"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Work of visual art such as painting, sculpture or installation."), { { 34, true }, { 24, true }, { 27, true }, { 15, false }, { 35, false }, { 37, false }, { 36, false }, { 16, false } } },
    { 16, "advertisement", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Advertisement (visual)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Advertising image (in a news publication, online, etc)."), { { 24, true }, { 27, true }, { 15, false }, { 35, true }, { 40, true }, { 28, false }, { 32, false }, { 16, false } } },
    { 17, "photographonline", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Photograph (published)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Photograph published online"), { { 41, true }, { 24, true }, { 27, true }, { 15, false }, { 35, false }, { 28, false }, { 32, false }, { 16, false } } },
    { 18, "unpublishedphotograph", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Photograph (unpublished)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Photograph unpublished"), { { 41, true }, { 24, true }, { 27, true }, { 15, false }, { 35, false }, { 44, false }, { 16, false } } },
    { 19, "filmstill", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Film still photograph"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Film still photograph"), { { 24, true }, { 42, true }, { 27, true }, { 43, false }, { 45, false }, { 46, false }, { 35, false }, { 28, false }, { 32, false }, { 16, false } } },
    { 19, "film", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Film"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Film"), { { 24, true }, { 42, true }, { 27, true }, { 43, false }, { 45, false }, { 46, false }, { 35, false }, { 28, false }, { 47, false }, { 48, false }, { 49, false }, { 32, false }, { 16, false } } },
    { 20, "onlineimage", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Online Image"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Image obtained online"), { { 34, true }, { 24, true }, { 27, true }, { 35, false }, { 28, false }, { 32, false }, { 16, false } } },
    { 21, "bookimage", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Book Image"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Image scanned from a book"), { { 34, true }, { 24, true }, { 27, true }, { 35, false }, { 5, false }, { 7, false }, { 39, false }, { 3, false }, { 4, false }, { 21, false }, { 16, false } } },
    { 22, "magazineimage", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Magazine Image"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Image scanned from a magazine or journal"), { { 34, true }, { 24, true }, { 27, false }, { 35, false }, { 5, false }, { 13, false }, { 27, false }, { 30, false }, { 20, false }, { 16, false } } },
};

// The descriptions of the author-name forms are kept for translators; no lookup returns them.
const NamedRow kAuthorNameAlgorithms[] = {
    { 1, "lastname", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name\" only.") },
    { 2, "lastnameinitials", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name, Initials"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name, Initials\" only.") },
    { 3, "lastnamefirstname", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name, First Name"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name, First Name\" only.") },
    { 4, "lastnameifnotuniqueinitials", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name (or \"Last Name, Initials\" if not unique)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name\" or if the same last name appears with different initials: \"Last Name, Initials\".") },
    { 5, "lastnameifnotuniquefirstname", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name (or \"Last Name, First Name\" if not unique)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name\" or if the same last name appears with different first names: \"Last Name, First Name\".") },
    { 6, "lastnameinitialsifnotuniquefirstname", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Last Name, Initials (or \"Last Name, First Name\" if not unique)"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "\"Last Name, Initials\" or if the same last name and initials appear with different first names: \"Last Name, First Name\".") },
};

// Numbering starts again in each table: 1 is "index" here, "indexed" in kRefStyles and "lastname"
// in kAuthorNameAlgorithms. Since ids are ints throughout, the compiler accepts an id of one table
// where another is meant.
const NamedRow kSortOrders[] = {
    { 1, "index", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "By Index"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Ordered by appearance in the text.") },
    { 2, "authoryear", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "By Author & Year"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Ordered by author name and year.") },
};

// The samples in the descriptions are display text only; no lookup here formats a citation from
// them.
const NamedRow kRefStyles[] = {
    { 1, "indexed", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Indexed"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "e.g. \"[1]\", \"[2]\" etc.") },
    { 2, "harvard", QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "Harvard"), QT_TRANSLATE_NOOP("Orvan::BibRefLib::BibUtils", "e.g. \"Bloggs, Joe (2000)\"") },
};

// Translation happens at call time because the tables are constant data, set before a translator
// can be installed. The result follows the language in force at the call, so a caller that keeps
// the string must ask again after a language switch.
QString translated(const char *text)
{
    // If no installed translator has an entry, Qt hands back the source text, so a known row still
    // gives something readable.
    return QCoreApplication::translate(kContext, text);
}

// The base of the lookups by id. It returns the address of the first matching row inside the
// constant table, or null if there is none, so callers must test the result. The pointer stays
// valid for the life of the program and is not to be deleted. Taking the array by reference lets
// the compiler deduce N, so no separate row count can get out of step with the table.
template<typename Row, std::size_t N>
const Row *rowById(const Row (&table)[N], int id)
{
    // A search is needed because an id is not an array index: counting from 0, position 13 of
    // kFields holds id 15, and id 14 comes after it.
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [id](const Row &row) { return row.id == id; });
    // For an array, std::begin gives a plain pointer, so the iterator is already the address of
    // the row. The end position lies past the last row and must become null before it leaves this
    // function.
    return it == std::end(table) ? nullptr : it;
}

// The reverse of keyOf(). A key without a match gives 0, an id that no table uses, so the result
// can go straight into another lookup and is treated as unknown there as well. With kFields, "doi"
// gives 29 and "nosuchkey" gives 0, for which keyOf() returns an empty string.
template<typename Row, std::size_t N>
int idFromKey(const Row (&table)[N], const QString &key)
{
    // The match is exact: letter case counts and spaces are not trimmed, so "DOI" is not found. An
    // empty key matches nothing, because no row has one.
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [&key](const Row &row) { return key == QLatin1String(row.key); });
    return it == std::end(table) ? 0 : it->id;
}

// Gives one entry per row in table order, neither sorted nor cleared of repeats. For kFields the
// list runs from 1 to 13 and then 15, 14, 16, so a position in it must not be used as an id.
template<typename Row, std::size_t N>
QList<int> ids(const Row (&table)[N])
{
    QList<int> result;
    // The final length is known from the array type, so the list can get its memory once. The cast
    // is there because N is a std::size_t.
    result.reserve(int(N));
    for (const Row &row : table)
        result.append(row.id);
    return result;
}

// Keys are not translated, so the result is the same in any language and suits files. An unknown
// id gives a null string.
template<typename Row, std::size_t N>
QString keyOf(const Row (&table)[N], int id)
{
    const Row *row = rowById(table, id);
    return row ? QString::fromLatin1(row->key) : QString();
}

// Meant for display: the text changes with the language, so store or compare the key instead.
template<typename Row, std::size_t N>
QString nameOf(const Row (&table)[N], int id)
{
    const Row *row = rowById(table, id);
    // The test must come before the access, as rowById() gives null for an unknown id; the caller
    // then gets a null string rather than a placeholder.
    return row ? translated(row->name) : QString();
}

// Names and descriptions share one translation context, so equal source texts share one
// translation, as with "Film still photograph", which is both name and description of "filmstill".
template<typename Row, std::size_t N>
QString descriptionOf(const Row (&table)[N], int id)
{
    const Row *row = rowById(table, id);
    return row ? translated(row->description) : QString();
}

} // namespace

// The table order puts "month" before "day" and "chapter" right after "pages", although their ids
// say otherwise. Sorting the list by id would lose that.
QList<BibUtils::FieldType> BibUtils::fieldTypes() { return ids(kFields); }
// An unknown key gives 0, which is not a field id, so test for it before storing the result as
// one.
BibUtils::FieldType BibUtils::fieldTypeFromKey(const QString &key) { return idFromKey(kFields, key); }
// Feeding the result to fieldTypeFromKey() gives the same id again, since no id and no key occurs
// twice in kFields.
QString BibUtils::fieldKey(FieldType id) { return keyOf(kFields, id); }
// Not a way back to the id: field 23 has the name "Book Series" but the key "series", and
// fieldTypeFromKey() knows only the key.
QString BibUtils::fieldName(FieldType id) { return nameOf(kFields, id); }
QString BibUtils::fieldDescription(FieldType id) { return descriptionOf(kFields, id); }

// Tells which QMetaType a field is declared with, for example QUrl for 28 ("url"). It describes
// the table only; no value is checked or converted here.
int BibUtils::fieldValueType(FieldType id)
{
    const FieldRow *row = rowById(kFields, id);
    // In Qt, 0 is QMetaType::UnknownType, so an unknown field cannot be confused with one that has
    // a real type.
    return row ? row->valueType : 0;
}

// False can mean a plain field or an unknown id. Where that matters, fieldValueType() separates
// them, as it gives 0 only for an unknown id.
bool BibUtils::fieldIsPersonList(FieldType id)
{
    const FieldRow *row = rowById(kFields, id);
    // The null test has to stand first: && stops there, so an unknown id never reaches the member
    // access.
    return row && row->personList;
}

// Begins with 1, 13, 2, because "electronicarticle" is placed next to "article" in spite of its
// higher id.
QList<BibUtils::RefType> BibUtils::refTypes() { return ids(kRefTypes); }
BibUtils::RefType BibUtils::refTypeFromKey(const QString &key) { return idFromKey(kRefTypes, key); }
// BibRefStruct::writeXml writes this string without testing it, so a type id that has no row leads
// to an empty reftype attribute.
QString BibUtils::refTypeKey(RefType id) { return keyOf(kRefTypes, id); }
// Can differ widely from the key: type 12 has the key "techreport" and the name "Report".
QString BibUtils::refTypeName(RefType id) { return nameOf(kRefTypes, id); }
QString BibUtils::refTypeDescription(RefType id) { return descriptionOf(kRefTypes, id); }

// Collects the field ids of one type in slot order, so the table decides their sequence. For
// "article" (1), onlyRequired gives 5, 24, 13, 27; without it the list goes on with 30, 17, 20,
// 15, 29, 33, 16.
QList<BibUtils::FieldType> BibUtils::refTypeFields(RefType id, bool onlyRequired)
{
    QList<FieldType> result;
    const RefTypeRow *row = rowById(kRefTypes, id);
    // An empty list means an unknown type: each row of kRefTypes has at least one required field,
    // so a known type gives a result with either value of onlyRequired.
    if (!row)
        return result;
    for (const FieldSlot &fieldSlot : row->fieldSlots) {
        // Drops unused slots, optional fields when only required ones are wanted, and repeats. The
        // last test matters for "phdthesis", where country (4) fills two slots, and
        // "magazineimage", where year (27) does; each comes out once, at its first place.
        if (fieldSlot.field == 0 || (onlyRequired && !fieldSlot.required) || result.contains(fieldSlot.field))
            continue;
        result.append(fieldSlot.field);
    }
    return result;
}

// Here table order and id order agree: the list is 1 to 6.
QList<BibUtils::AuthorNameAlgorithm> BibUtils::authorNameAlgorithms() { return ids(kAuthorNameAlgorithms); }
BibUtils::AuthorNameAlgorithm BibUtils::authorNameAlgorithmFromKey(const QString &key) { return idFromKey(kAuthorNameAlgorithms, key); }
// Stays the same when the language changes, so this is the form to keep for a chosen algorithm,
// not the name.
QString BibUtils::authorNameAlgorithmKey(AuthorNameAlgorithm id) { return keyOf(kAuthorNameAlgorithms, id); }
QString BibUtils::authorNameAlgorithmName(AuthorNameAlgorithm id) { return nameOf(kAuthorNameAlgorithms, id); }

QList<BibUtils::SortOrder> BibUtils::sortOrders() { return ids(kSortOrders); }
// Searches the sort orders only. "index" gives 1, while "indexed", a key of kRefStyles, gives 0.
BibUtils::SortOrder BibUtils::sortOrderFromKey(const QString &key) { return idFromKey(kSortOrders, key); }
QString BibUtils::sortOrderKey(SortOrder id) { return keyOf(kSortOrders, id); }
QString BibUtils::sortOrderName(SortOrder id) { return nameOf(kSortOrders, id); }
// Explains the order to a reader, such as "Ordered by appearance in the text." for 1; no sorting
// is done in these methods.
QString BibUtils::sortOrderDescription(SortOrder id) { return descriptionOf(kSortOrders, id); }

QList<BibUtils::RefStyle> BibUtils::refStyles() { return ids(kRefStyles); }
// "harvard" gives 2, while "Harvard" gives 0, because that is the display name and case counts.
BibUtils::RefStyle BibUtils::refStyleFromKey(const QString &key) { return idFromKey(kRefStyles, key); }
QString BibUtils::refStyleKey(RefStyle id) { return keyOf(kRefStyles, id); }
QString BibUtils::refStyleName(RefStyle id) { return nameOf(kRefStyles, id); }
// Returns the sample text for a style, for instance "[1]", "[2]" for id 1; a translation may word
// it differently, so do not parse it.
QString BibUtils::refStyleDescription(RefStyle id) { return descriptionOf(kRefStyles, id); }

} // namespace BibRefLib
} // namespace Orvan
