/*
 * Holds the constant texts by which callers and back ends name programs, sub-objects, methods and
 * properties. The "inline" on each array is what gives it a single address across translation
 * units; without it each source file would have its own copy and a comparison by address would
 * fail. A text typed out by a caller has another address and can match only by its characters.
 */
#pragma once

// The names and signature texts of the office automation protocol, shared by the exporters and
// the back ends so that both sides dispatch on the very same text (spaces included: "Cell(int,
// int)" and "Cell( int, int )" are two signatures). Each text is one array in the whole program,
// so a back end knows a caller's signature by its address before comparing any text.
namespace Orvan {
namespace Office {
namespace Sig {

// ProgIDs
inline constexpr const char WordApplication[] = "Word.Application";
// The factory lower-cases ProgIDs before looking them up, so their case does not matter there; the
// method texts below have to be kept exactly as they stand.
inline constexpr const char PowerPointApplication[] = "PowerPoint.Application";

// Objects reached by name
inline constexpr const char Documents[] = "Documents";
inline constexpr const char ActiveDocument[] = "ActiveDocument";
inline constexpr const char Options[] = "Options";
inline constexpr const char Selection[] = "Selection";
inline constexpr const char Bibliography[] = "Bibliography";
inline constexpr const char Sources[] = "Sources";
inline constexpr const char CaptionLabels[] = "CaptionLabels";
inline constexpr const char InlineShapes[] = "InlineShapes";
inline constexpr const char LinkFormat[] = "LinkFormat";
inline constexpr const char Fields[] = "Fields";
inline constexpr const char Font[] = "Font";
inline constexpr const char ParagraphFormat[] = "ParagraphFormat";
inline constexpr const char TablesOfContents[] = "TablesOfContents";
inline constexpr const char TablesOfFigures[] = "TablesOfFigures";
inline constexpr const char Tables[] = "Tables";
// The bare name and RangeStartEnd, "Range(QVariant&, QVariant&)", are different texts, so a back
// end that knows one does not thereby know the other.
inline constexpr const char Range[] = "Range";
inline constexpr const char Presentations[] = "Presentations";
inline constexpr const char PageSetup[] = "PageSetup";
inline constexpr const char Slides[] = "Slides";
inline constexpr const char Shapes[] = "Shapes";
inline constexpr const char NotesPage[] = "NotesPage";
inline constexpr const char PlaceHolders[] = "PlaceHolders";
inline constexpr const char TextFrame[] = "TextFrame";
inline constexpr const char TextRange[] = "TextRange";
inline constexpr const char Table[] = "Table";
// Singular and plural are separate keys: Shapes is the collection, Shape the single object, for
// example the one behind a table cell.
inline constexpr const char Shape[] = "Shape";
inline constexpr const char Bullet[] = "Bullet";

// Application
inline constexpr const char SetScreenUpdating[] = "SetScreenUpdating(bool)";
// The enumeration's name is part of the text, while the value itself travels in the argument list.
inline constexpr const char SetDisplayAlerts[] = "SetDisplayAlerts(WdAlertLevel)";
inline constexpr const char Quit[] = "Quit()";
inline constexpr const char SetSaveInterval[] = "SetSaveInterval(int)";

// Documents and document
inline constexpr const char Open[] = "Open(const QVariant&)";
// The three Item texts differ only in the parameter type: QVariant, QVariant& and int. Changing a
// caller from one to another needs a back end that knows the new text.
inline constexpr const char ItemVariant[] = "Item(QVariant)";
inline constexpr const char ItemVariantRef[] = "Item(QVariant&)";
inline constexpr const char ItemInt[] = "Item(int)";
// Many collections have an Add method, so these constants carry the collection's name or the
// argument type to tell them apart. The parameter list is what distinguishes the texts: four
// variants here, a range and three variants in FieldsAdd, a range and four variants in TablesAdd.
inline constexpr const char DocumentsAdd[] = "Add(QVariant&, QVariant&, QVariant&, QVariant&)";
inline constexpr const char SetShowSpellingErrors[] = "SetShowSpellingErrors(bool)";
inline constexpr const char SetShowGrammaticalErrors[] = "SetShowGrammaticalErrors(bool)";
inline constexpr const char SetTrackMoves[] = "SetTrackMoves(bool)";
inline constexpr const char SetTrackRevisions[] = "SetTrackRevisions(bool)";
inline constexpr const char SetUserControl[] = "SetUserControl(bool)";
// The blanks before "&" and the missing one after the comma belong to the text; evening them out
// to match the neighbours would make a different signature.
inline constexpr const char SaveAs[] = "SaveAs(const QVariant &,const QVariant &)";
// This form takes three arguments; CloseNoArguments further down is the separate text "Close()".
inline constexpr const char Close[] = "Close(QVariant&, QVariant&, QVariant&)";
inline constexpr const char GetCrossReferenceItems[] = "GetCrossReferenceItems(QVariant&)";
inline constexpr const char RangeStartEnd[] = "Range(QVariant&, QVariant&)";
// Names without parentheses, such as Count, Type, Start or Width, stand for properties; a method
// keeps its parentheses even without parameters, as in "BreakLink()".
inline constexpr const char Count[] = "Count";
inline constexpr const char BreakLink[] = "BreakLink()";
inline constexpr const char Type[] = "Type";
inline constexpr const char XML[] = "XML";
inline constexpr const char AddString[] = "Add(QString)";
// Reading and setting use two texts: the bare property name here and the "Set..." method with its
// parameter type next to it.
inline constexpr const char BibliographyStyle[] = "BibliographyStyle";
inline constexpr const char SetBibliographyStyle[] = "SetBibliographyStyle(QString)";
inline constexpr const char AddVariantRef[] = "Add(QVariant&)";
// A file name and three variants. ShapesAddPicture has the same method name but takes a file name,
// two tri-state values and four doubles, so the two cannot stand in for each other.
inline constexpr const char AddPicture[] = "AddPicture(QString, QVariant&, QVariant&, QVariant&)";

// Selection and ranges
inline constexpr const char Collapse[] = "Collapse(QVariant&)";
inline constexpr const char EndKey[] = "EndKey(QVariant&, QVariant&)";
inline constexpr const char HomeKey[] = "HomeKey(QVariant&, QVariant&)";
inline constexpr const char Next[] = "Next(QVariant&, QVariant&)";
inline constexpr const char InsertAfter[] = "InsertAfter(QString)";
inline constexpr const char Select[] = "Select()";
inline constexpr const char InsertParagraphAfter[] = "InsertParagraphAfter()";
inline constexpr const char SetEnd[] = "SetEnd(int)";
// Seven parameters, of which the second is a WdReferenceKind and not a variant; arguments are
// matched by position, so the order has to be kept.
inline constexpr const char InsertCrossReference[] =
    "InsertCrossReference(QVariant&, WdReferenceKind, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&)";
inline constexpr const char InsertCaption[] = "InsertCaption(QVariant&, QVariant&, QVariant&, QVariant&, QVariant&)";
inline constexpr const char Start[] = "Start";
inline constexpr const char End[] = "End";
inline constexpr const char Text[] = "Text";
// Formatting setters exist in two forms: these take an int, while SetBoldTri, SetItalicTri and
// SetUnderlineTri name Office::MsoTriState. The method name is the same, the text is not.
inline constexpr const char SetItalicInt[] = "SetItalic(int)";
inline constexpr const char SetUnderlineInt[] = "SetUnderline(int)";
inline constexpr const char SetBoldInt[] = "SetBold(int)";
inline constexpr const char SetStyle[] = "SetStyle(QVariant)";
inline constexpr const char FieldsAdd[] = "Add(IDispatch*, QVariant&, QVariant&, QVariant&)";
inline constexpr const char Update[] = "Update()";
// The pieces are joined into one text, so the blank at the end of the first piece is needed. The
// list is a range and eleven variants, twelve parameters in all.
inline constexpr const char TocAdd[] =
    "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, "
    "QVariant&, QVariant&, QVariant&)";
// One variant more than TocAdd, thirteen parameters in all; this last "QVariant&" is the only
// difference between the two texts.
inline constexpr const char TofAdd[] =
    "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, "
    "QVariant&, QVariant&, QVariant&, QVariant&)";
inline constexpr const char TablesAdd[] = "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&)";

// Tables (both spellings are in use)
inline constexpr const char CellCompact[] = "Cell(int, int)";
inline constexpr const char CellSpaced[] = "Cell( int, int )";
inline constexpr const char SetText[] = "SetText(QString)";
inline constexpr const char Alignment[] = "Alignment";
inline constexpr const char SetBoldTri[] = "SetBold(Office::MsoTriState)";
inline constexpr const char SetItalicTri[] = "SetItalic(Office::MsoTriState)";
inline constexpr const char SetUnderlineTri[] = "SetUnderline(Office::MsoTriState)";
inline constexpr const char Merge[] = "Merge(IDispatch*)";

// PowerPoint
inline constexpr const char PresentationsAdd[] = "Add(Office::MsoTriState)";
// The first argument is the position of the new slide, counted from 1 in PowerPoint, and the
// second its layout.
inline constexpr const char SlidesAdd[] = "Add(int, PpSlideLayout)";
inline constexpr const char PresentationSaveAs[] = "SaveAs(QString, PpSaveAsFileType, Office::MsoTriState)";
inline constexpr const char SlideHeight[] = "SlideHeight";
inline constexpr const char SlideWidth[] = "SlideWidth";
inline constexpr const char ShapesAddPicture[] =
    "AddPicture(QString, Office::MsoTriState, Office::MsoTriState, double, double, double, double)";
// The arguments are rows and columns, then left, top, width and height in points.
inline constexpr const char AddTable[] = "AddTable(int, int, double, double, double, double)";
inline constexpr const char SetTitle[] = "SetTitle(QString)";
inline constexpr const char SetVerticalAnchor[] = "SetVerticalAnchor(Office::MsoVerticalAnchor)";
// The height the text itself takes up, as opposed to Height, which is that of the shape around it.
inline constexpr const char BoundHeight[] = "BoundHeight";
inline constexpr const char Size[] = "Size";
inline constexpr const char SetSize[] = "SetSize(double)";
inline constexpr const char SetVisibleTri[] = "SetVisible(Office::MsoTriState)";
inline constexpr const char Left[] = "Left";
inline constexpr const char Top[] = "Top";
inline constexpr const char Width[] = "Width";
inline constexpr const char Height[] = "Height";
inline constexpr const char FullName[] = "FullName";
inline constexpr const char CloseNoArguments[] = "Close()";

} // namespace Sig
} // namespace Office
} // namespace Orvan
