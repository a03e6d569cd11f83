#pragma once

// The names and signature texts of the office automation protocol, shared by the exporters and
// the back ends so that both sides dispatch on the very same text (spaces included: "Cell(int,
// int)" and "Cell( int, int )" are two signatures).
namespace Orvan {
namespace Office {
namespace Sig {

// ProgIDs
constexpr const char WordApplication[] = "Word.Application";
constexpr const char PowerPointApplication[] = "PowerPoint.Application";

// Objects reached by name
constexpr const char Documents[] = "Documents";
constexpr const char ActiveDocument[] = "ActiveDocument";
constexpr const char Options[] = "Options";
constexpr const char Selection[] = "Selection";
constexpr const char Bibliography[] = "Bibliography";
constexpr const char Sources[] = "Sources";
constexpr const char CaptionLabels[] = "CaptionLabels";
constexpr const char InlineShapes[] = "InlineShapes";
constexpr const char LinkFormat[] = "LinkFormat";
constexpr const char Fields[] = "Fields";
constexpr const char Font[] = "Font";
constexpr const char ParagraphFormat[] = "ParagraphFormat";
constexpr const char TablesOfContents[] = "TablesOfContents";
constexpr const char TablesOfFigures[] = "TablesOfFigures";
constexpr const char Tables[] = "Tables";
constexpr const char Range[] = "Range";
constexpr const char Presentations[] = "Presentations";
constexpr const char PageSetup[] = "PageSetup";
constexpr const char Slides[] = "Slides";
constexpr const char Shapes[] = "Shapes";
constexpr const char NotesPage[] = "NotesPage";
constexpr const char PlaceHolders[] = "PlaceHolders";
constexpr const char TextFrame[] = "TextFrame";
constexpr const char TextRange[] = "TextRange";
constexpr const char Table[] = "Table";
constexpr const char Shape[] = "Shape";
constexpr const char Bullet[] = "Bullet";

// Application
constexpr const char SetScreenUpdating[] = "SetScreenUpdating(bool)";
constexpr const char SetDisplayAlerts[] = "SetDisplayAlerts(WdAlertLevel)";
constexpr const char Quit[] = "Quit()";
constexpr const char SetSaveInterval[] = "SetSaveInterval(int)";

// Documents and document
constexpr const char Open[] = "Open(const QVariant&)";
constexpr const char ItemVariant[] = "Item(QVariant)";
constexpr const char ItemVariantRef[] = "Item(QVariant&)";
constexpr const char ItemInt[] = "Item(int)";
constexpr const char DocumentsAdd[] = "Add(QVariant&, QVariant&, QVariant&, QVariant&)";
constexpr const char SetShowSpellingErrors[] = "SetShowSpellingErrors(bool)";
constexpr const char SetShowGrammaticalErrors[] = "SetShowGrammaticalErrors(bool)";
constexpr const char SetTrackMoves[] = "SetTrackMoves(bool)";
constexpr const char SetTrackRevisions[] = "SetTrackRevisions(bool)";
constexpr const char SetUserControl[] = "SetUserControl(bool)";
constexpr const char SaveAs[] = "SaveAs(const QVariant &,const QVariant &)";
constexpr const char Close[] = "Close(QVariant&, QVariant&, QVariant&)";
constexpr const char GetCrossReferenceItems[] = "GetCrossReferenceItems(QVariant&)";
constexpr const char RangeStartEnd[] = "Range(QVariant&, QVariant&)";
constexpr const char Count[] = "Count";
constexpr const char BreakLink[] = "BreakLink()";
constexpr const char Type[] = "Type";
constexpr const char XML[] = "XML";
constexpr const char AddString[] = "Add(QString)";
constexpr const char BibliographyStyle[] = "BibliographyStyle";
constexpr const char SetBibliographyStyle[] = "SetBibliographyStyle(QString)";
constexpr const char AddVariantRef[] = "Add(QVariant&)";
constexpr const char AddPicture[] = "AddPicture(QString, QVariant&, QVariant&, QVariant&)";

// Selection and ranges
constexpr const char Collapse[] = "Collapse(QVariant&)";
constexpr const char EndKey[] = "EndKey(QVariant&, QVariant&)";
constexpr const char HomeKey[] = "HomeKey(QVariant&, QVariant&)";
constexpr const char Next[] = "Next(QVariant&, QVariant&)";
constexpr const char InsertAfter[] = "InsertAfter(QString)";
constexpr const char Select[] = "Select()";
constexpr const char InsertParagraphAfter[] = "InsertParagraphAfter()";
constexpr const char SetEnd[] = "SetEnd(int)";
constexpr const char InsertCrossReference[] =
    "InsertCrossReference(QVariant&, WdReferenceKind, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&)";
constexpr const char InsertCaption[] = "InsertCaption(QVariant&, QVariant&, QVariant&, QVariant&, QVariant&)";
constexpr const char Start[] = "Start";
constexpr const char End[] = "End";
constexpr const char Text[] = "Text";
constexpr const char SetItalicInt[] = "SetItalic(int)";
constexpr const char SetUnderlineInt[] = "SetUnderline(int)";
constexpr const char SetBoldInt[] = "SetBold(int)";
constexpr const char SetStyle[] = "SetStyle(QVariant)";
constexpr const char FieldsAdd[] = "Add(IDispatch*, QVariant&, QVariant&, QVariant&)";
constexpr const char Update[] = "Update()";
constexpr const char TocAdd[] =
    "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, "
    "QVariant&, QVariant&, QVariant&)";
constexpr const char TofAdd[] =
    "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, QVariant&, "
    "QVariant&, QVariant&, QVariant&, QVariant&)";
constexpr const char TablesAdd[] = "Add(IDispatch*, QVariant&, QVariant&, QVariant&, QVariant&)";

// Tables (both spellings are in use)
constexpr const char CellCompact[] = "Cell(int, int)";
constexpr const char CellSpaced[] = "Cell( int, int )";
constexpr const char SetText[] = "SetText(QString)";
constexpr const char Alignment[] = "Alignment";
constexpr const char SetBoldTri[] = "SetBold(Office::MsoTriState)";
constexpr const char SetItalicTri[] = "SetItalic(Office::MsoTriState)";
constexpr const char SetUnderlineTri[] = "SetUnderline(Office::MsoTriState)";
constexpr const char Merge[] = "Merge(IDispatch*)";

// PowerPoint
constexpr const char PresentationsAdd[] = "Add(Office::MsoTriState)";
constexpr const char SlidesAdd[] = "Add(int, PpSlideLayout)";
constexpr const char PresentationSaveAs[] = "SaveAs(QString, PpSaveAsFileType, Office::MsoTriState)";
constexpr const char SlideHeight[] = "SlideHeight";
constexpr const char SlideWidth[] = "SlideWidth";
constexpr const char ShapesAddPicture[] =
    "AddPicture(QString, Office::MsoTriState, Office::MsoTriState, double, double, double, double)";
constexpr const char AddTable[] = "AddTable(int, int, double, double, double, double)";
constexpr const char SetTitle[] = "SetTitle(QString)";
constexpr const char SetVerticalAnchor[] = "SetVerticalAnchor(Office::MsoVerticalAnchor)";
constexpr const char BoundHeight[] = "BoundHeight";
constexpr const char Size[] = "Size";
constexpr const char SetSize[] = "SetSize(double)";
constexpr const char SetVisibleTri[] = "SetVisible(Office::MsoTriState)";
constexpr const char Left[] = "Left";
constexpr const char Top[] = "Top";
constexpr const char Width[] = "Width";
constexpr const char Height[] = "Height";
constexpr const char FullName[] = "FullName";
constexpr const char CloseNoArguments[] = "Close()";

} // namespace Sig
} // namespace Office
} // namespace Orvan
