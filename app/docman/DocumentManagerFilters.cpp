/*
 * Builds the filter lists of the save and open dialogs and turns a chosen filter back into a file
 * suffix and an export type. The save side rests on constant tables: saveFileFilters hands out
 * their translated texts, and the lookup methods find the row again by comparing that text, so the
 * text itself is the key between the two steps. Feature switches decide what is listed, but the
 * lookups do not ask them again. The remaining methods judge a typed suffix, give an imported file
 * a native name, and join the open filter from the importers' patterns.
 */
#include "app/docman/DocumentManagerSingleton.h"

#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/ImporterFactory.h"

#include <QFileInfo>
#include <QImageReader>


namespace Orvan {
namespace DocMan {

namespace {

using Feature = FeatureMan::FeatureId;

// One row of the save filters: the untranslated text, the switches it needs (0: none),
// the export type it selects and the suffix it adds to a name without a known one.
struct DocManFilterRow
{
    // Serves as both the label and the lookup key, so two rows with one text would leave the later
    // one unreachable within its table.
    const char *text;
    int feature1;
    int feature2;
    // A plain number that has to agree with the export types the class compares it with, such as
    // PdfExport, and with what canMakeDocExporter takes.
    int type;
    // Without the dot, in Latin-1.
    const char *suffix;
};

// The order matters: kSiblingNativeRows names these rows by index, so a row inserted or moved here
// changes which siblings are listed unless the indexes follow.
const DocManFilterRow kNativeRows[] = {
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Orvan Professional Document (*.ovk)"), 0, 0, 1, "ovk"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Quillmark Document (*.qmd)"), 0, 0, 1, "qmd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Lucentra Document (*.lud)"), 0, 0, 1, "lud"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Cortelle Document (*.ctd)"), 0, 0, 1, "ctd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Draft Smith Document (*.dsd)"), 0, 0, 1, "dsd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Think Weave Document (*.twvd)"), 0, 0, 1, "twvd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Velora Draft Smith Document (*.idsd)"), 0, 0, 1, "idsd"},
};

// The sibling products' filters listed after this product's own, when not listed yet.
const int kSiblingNativeRows[] = {0, 1, 4, 3};

// The same suffixes as the native rows but another export type, so the suffix of a file name
// cannot tell the two encodings apart; the filter text does. The rows carry no switches because
// saveFileFilters tests one switch for the whole table.
const DocManFilterRow kUnicodeRows[] = {
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Orvan Professional Document (16-bit Unicode) (*.ovk)"), 0, 0, 2, "ovk"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Quillmark Document (16-bit Unicode) (*.qmd)"), 0, 0, 2, "qmd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Draft Smith Document (16-bit Unicode) (*.dsd)"), 0, 0, 2, "dsd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Lucentra Document (16-bit Unicode) (*.lud)"), 0, 0, 2, "lud"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Cortelle Document (16-bit Unicode) (*.ctd)"), 0, 0, 2, "ctd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Velora Draft Smith Document (16-bit Unicode) (*.idsd)"), 0, 0, 2, "idsd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Think Weave Document (16-bit Unicode) (*.twvd)"), 0, 0, 2, "twvd"},
};

// Neither column identifies a row alone. JPEG, BMP and PNG share type 8 and differ in suffix,
// while the many HTML rows share a suffix and differ in type. The order here is the order in the
// dialog.
const DocManFilterRow kExportRows[] = {
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Single HTML Document (*.html *.htm)"), 0, 0, 5, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Single HTML Outline Document (*.html *.htm)"), Feature::ExportOutline, 0, 6, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Single Simple HTML Document (*.html *.htm)"), 0, 0, 16, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Single HTML Document with Embedded Images (*.html *.htm)"), 0, 0, 18, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Single Simple HTML Outline Document (*.html *.htm)"), Feature::ExportOutline, 0, 17, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft Word Document (*.doc)"), Feature::ExportDOC, 0, 12, "doc"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft Word Outline Document (*.doc)"), Feature::ExportDOC, Feature::ExportOutline, 13, "doc"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft Word 2007 Document (*.docx)"), Feature::ExportDOCX, 0, 14, "docx"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft Word 2007 Outline Document (*.docx)"), Feature::ExportDOCX, Feature::ExportOutline, 15, "docx"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft PowerPoint Document (*.pptx)"), Feature::ExportPPTX, 0, 26, "pptx"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Open Document Format Document (*.odt)"), Feature::ExportODT, 0, 21, "odt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Open Document Format Outline Document (*.odt)"), Feature::ExportODT, Feature::ExportOutline, 22, "odt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Website Files (*.html *.htm)"), Feature::WebsiteExport, 0, 7, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "JPEG Graphics File (*.jpeg *.jpg)"), Feature::ExportImage, 0, 8, "jpeg"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Scalable Vector Graphics File (*.svg)"), Feature::ExportSVG, 0, 11, "svg"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Bookmark HTML Document (*.html *.htm)"), Feature::ImportExportBookmarks, 0, 19, "html"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "BMP Graphics File (*.bmp)"), Feature::ExportImage, 0, 8, "bmp"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "PNG Graphics File (*.png)"), Feature::ExportImage, 0, 8, "png"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Text File (*.txt)"), 0, 0, 9, "txt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Tabulated Outline Text File (*.txt)"), Feature::ImportExportTabOutline, 0, 20, "txt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "PDF File (*.pdf)"), Feature::ExportPDF, 0, 23, "pdf"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "CSV File (*.csv)"), Feature::ExportCSV, 0, 24, "csv"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "CSV File with WBS (Work Breakdown Structure) Data (*.csv)"), Feature::ExportCSV, Feature::ProjectPlanner, 25, "csv"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Microsoft XML Bibliography File (*.xml)"), Feature::ExportMSXmlBibliograpy, 0, 27, "xml"},
};

// Kept apart from the document tables because the template lookups search here and the document
// lookups do not: a template filter given to exportTypeForFilter yields NoExport.
const DocManFilterRow kTemplateRows[] = {
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Orvanworks Document Template (*.ovt)"), 0, 0, 3, "ovt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Quillmark Document Template (*.qmt)"), 0, 0, 3, "qmt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Lucentra Document Template (*.lut)"), 0, 0, 3, "lut"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Draft Smith Document Template (*.dst)"), 0, 0, 3, "dst"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Cor Telle Document Template (*.ctt)"), 0, 0, 3, "ctt"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::DocumentManagerSingleton", "Think Weave Template (*.twvt)"), 0, 0, 3, "twvt"},
};

// Translates at the call, not when the tables are built, so the texts follow the language in use.
// A filter text kept from before a change of language would no longer match its row. The context
// written in the tables must stay this class's full name, or tr finds no translation.
QString docManFilterText(const DocManFilterRow &row)
{
    return DocumentManagerSingleton::tr(row.text);
}

bool docManFeatureOn(int feature)
{
    // The 0 is answered first, so the feature manager is not asked about a switch that does not
    // exist.
    return feature == 0 || FeatureMan::FeatureManager::isEnabled(feature);
}

// Both switches must be on: the Word outline row needs ExportDOC and ExportOutline, and with
// either one off it is left out.
bool docManRowListed(const DocManFilterRow &row)
{
    return docManFeatureOn(row.feature1) && docManFeatureOn(row.feature2);
}

// Takes the table by reference so that its length is deduced and the loop covers it whole. The
// match is exact, including case and the pattern in brackets. The pointer leads into a constant
// table and stays valid; it is null when no row matches.
template <int N>
const DocManFilterRow *docManFindRow(const DocManFilterRow (&rows)[N], const QString &filter)
{
    for (const DocManFilterRow &row : rows) {
        if (docManFilterText(row) == filter)
            return &row;
    }
    return nullptr;
}

} // namespace

// The order is the one the user sees: the program's own format, its siblings, the exports, the
// 16-bit forms, then the templates. With both arguments false the list is empty.
QStringList DocumentManagerSingleton::saveFileFilters(bool includeDocuments, bool includeTemplates) const
{
    QStringList filters;
    if (includeDocuments) {
        const QString pattern = documentFilePattern();
        for (const DocManFilterRow &row : kNativeRows) {
            // The whole pattern must occur in the row's text. Star and dot are part of it, so a
            // pattern of "*.dsd" finds the "(*.dsd)" row and not the "(*.idsd)" one.
            if (docManFilterText(row).contains(pattern))
                filters.append(docManFilterText(row));
        }
        // With "*.ovk" as the program's own pattern, row 0 is already listed, and rows 1, 4 and 3
        // add qmd, dsd and ctd. With "*.dsd" the result is dsd, ovk, qmd, ctd.
        for (int index : kSiblingNativeRows) {
            const QString text = docManFilterText(kNativeRows[index]);
            if (!filters.contains(text))
                filters.append(text);
        }
        // A format is offered only where this program can write it (PDF is printed, not exported).
        for (const DocManFilterRow &row : kExportRows) {
            // PDF skips the exporter test but not its feature switch, which is checked first like
            // that of the other rows.
            if (docManRowListed(row) && (row.type == PdfExport || Persistence::canMakeDocExporter(row.type)))
                filters.append(docManFilterText(row));
        }
        if (FeatureMan::FeatureManager::isEnabled(FeatureMan::FeatureId::TrueUnicodeXML)) {
            for (const DocManFilterRow &row : kUnicodeRows)
                filters.append(docManFilterText(row));
        }
    }
    if (includeTemplates) {
        const QString pattern = templateFilePattern();
        // Templates get no sibling rows: what does not contain the program's own template pattern
        // is left out.
        for (const DocManFilterRow &row : kTemplateRows) {
            if (docManFilterText(row).contains(pattern))
                filters.append(docManFilterText(row));
        }
    }
    return filters;
}

// Gives the row's first choice of suffix where a filter has several patterns, so the JPEG filter
// yields "jpeg" and not "jpg". An unknown filter, or a template one, yields an empty text.
QString DocumentManagerSingleton::suffixForSaveFilter(const QString &filter) const
{
    for (const auto *rows : {docManFindRow(kNativeRows, filter), docManFindRow(kUnicodeRows, filter),
                             docManFindRow(kExportRows, filter)}) {
        if (rows)
            return QString::fromLatin1(rows->suffix);
    }
    return QString();
}

int DocumentManagerSingleton::exportTypeForFilter(const QString &filter) const
{
    // The texts differ from one another, so at most one row matches.
    for (const auto *row : {docManFindRow(kNativeRows, filter), docManFindRow(kUnicodeRows, filter),
                            docManFindRow(kExportRows, filter)}) {
        // The type is returned whether or not the row's switches are on; saveFileFilters is where
        // switched-off formats are held back.
        if (row)
            return row->type;
    }
    return NoExport;
}

// Always answers with a suffix to use, so its result does not show whether the filter was a
// template's; exportTypeForTemplateFilter tells that.
QString DocumentManagerSingleton::suffixForTemplateFilter(const QString &filter) const
{
    const DocManFilterRow *row = docManFindRow(kTemplateRows, filter);
    // A filter of no template row still gives a template, in the program's own form.
    return row ? QString::fromLatin1(row->suffix) : m_templateSuffix;
}

int DocumentManagerSingleton::exportTypeForTemplateFilter(const QString &filter) const
{
    return docManFindRow(kTemplateRows, filter) ? int(NativeTemplate) : int(NoExport);
}

// Expects the suffix without its dot and ignores case. "DOCX" becomes "docx" and is known while
// ExportDOCX is on; with it off the answer is false, as for an empty or foreign suffix.
bool DocumentManagerSingleton::isKnownSaveSuffix(const QString &suffix)
{
    // These are known whatever the feature switches say. The list is built once, at the first
    // call.
    static const QStringList always = {
        QStringLiteral("ovk"),  QStringLiteral("qmd"),  QStringLiteral("lud"), QStringLiteral("ctd"),
        QStringLiteral("dsd"),  QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("twvd"),
        QStringLiteral("twvt"), QStringLiteral("idsd"), QStringLiteral("idst"), QStringLiteral("txt"),
        QStringLiteral("jpeg"), QStringLiteral("jpg"),  QStringLiteral("bmp"), QStringLiteral("png")};
    const QString lower = suffix.toLower();
    if (always.contains(lower))
        return true;
    static const struct
    {
        const char *suffix;
        int feature;
    } switched[] = {{"doc", Feature::ExportDOC}, {"docx", Feature::ExportDOCX}, {"odt", Feature::ExportODT},
                    {"pptx", Feature::ExportPPTX}, {"svg", Feature::ExportSVG}, {"pdf", Feature::ExportPDF},
                    {"csv", Feature::ExportCSV}, {"xml", Feature::ExportMSXmlBibliograpy}};
    for (const auto &entry : switched) {
        // The first match decides, also when the switch is off. The switch is read at each call,
        // so a change takes effect although the table is static.
        if (lower == QLatin1String(entry.suffix))
            return FeatureMan::FeatureManager::isEnabled(entry.feature);
    }
    return false;
}

// Example with importer suffix "ris" and document suffix "ovk": "/a/export.ris/refs.ris" becomes
// "/a/export.ris/refs.ovk". Only the text is worked on; no file is renamed or created.
QString DocumentManagerSingleton::importedDocumentFileName(const QString &path, const QStringList &importerSuffixes,
                                                           const QString &documentSuffix)
{
    // Only the file's own name changes: a folder named like a foreign file (export.ris/) is
    // a folder that exists, and saving must find it.
    const QString fileName = QFileInfo(path).fileName();
    // Cut by length, so the folder keeps its spelling and its closing slash; a bare file name
    // leaves it empty.
    const QString folder = path.left(path.size() - fileName.size());
    QString name = fileName;
    for (const QString &suffix : importerSuffixes) {
        const QString dotted = QLatin1Char('.') + suffix;
        if (name.endsWith(dotted)) {
            // Removing the suffix without its dot leaves "refs." for the new one to follow. The
            // loop then stops, so the new name is not matched against the remaining suffixes.
            name = name.left(name.size() - suffix.size()) + documentSuffix;
            break;
        }
    }
    // Whatever the file read is called, the document's own name is of the native kind:
    // saving must not write the native form over the foreign file.
    const QString nativeEnding = QLatin1Char('.') + documentSuffix;
    // Catches what the loop left, whose comparison minds case: "REFS.RIS" ends up as "REFS.ovk"
    // here. "README" has no suffix and becomes "README.ovk", while "plan.ovk" passes unchanged.
    if (!name.endsWith(nativeEnding)) {
        const QString suffix = QFileInfo(name).suffix();
        name = suffix.isEmpty() ? name + nativeEnding : name.left(name.size() - suffix.size()) + documentSuffix;
    }
    return folder + name;
}

// The first two entries come from one growing pattern list: the program's own kinds are taken from
// it early, the readable ones after the importers have added theirs. The second entry therefore
// includes the first.
QString DocumentManagerSingleton::readableDocumentsFilter() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    // Every pattern once, in the order first met.
    QStringList patterns;
    // Splits at spaces, so a text may carry several patterns, and a pattern shared by two
    // importers is kept once.
    const auto addPatterns = [&patterns](const QString &text) {
        for (const QString &pattern : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    };
    // The program's own documents and templates first, then the family's other native kinds.
    addPatterns(documentFilePattern() + QLatin1Char(' ') + templateFilePattern());
    addPatterns(Persistence::importerFilterText(Persistence::NativeImporterType));
    // Must be joined before the foreign importers add their patterns, or they would show up under
    // the program's own documents.
    const QString ownEntry = tr("%1 Documents").arg(env->productName()) + QStringLiteral(" (")
        + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');

    // The switches are read anew at each call. Those marked true have no switch; their separate
    // entries are likewise added without a condition further down.
    const struct
    {
        int type;
        bool offered;
    } readable[] = {
        {Persistence::InspirationImporterType, env->enableOpenInspirationDocument()},
        {Persistence::MindGeniusImporterType, env->enableOpenMindGeniusDocument()},
        {Persistence::MindManagerImporterType, env->enableOpenMindManagerDocument()},
        {Persistence::MindViewImporterType, env->enableOpenMindViewDocument()},
        {Persistence::HTMLImporterType, env->enableOpenHTMLDocument()},
        {Persistence::BookmarkImporterType, env->enableOpenBookmarkDocument()},
        {Persistence::CSVImporterType, env->enableOpenCSVDocument()},
        {Persistence::TabOutlineImporterType, env->enableOpenTabOutlineDocument()},
        {Persistence::EndNoteXMLImporterType, true},
        {Persistence::PubMedXMLImporterType, true},
        {Persistence::RISImporterType, true},
        {Persistence::MSXmlBibliographyImporterType, true},
    };
    for (const auto &entry : readable) {
        if (entry.offered)
            addPatterns(Persistence::importerFilterText(entry.type));
    }
    // EndNote's tagged export, which the RIS reader takes by its content.
    addPatterns(QStringLiteral("*.enw"));
    QStringList filters = {ownEntry, tr("%1 Readable Documents").arg(env->productName()) + QStringLiteral(" (")
                                         + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
    // Repeats the switches of the table above, and the two must change together: a format added in
    // one place alone would be readable without an entry of its own, or have an entry but be
    // missing from the readable documents.
    const struct
    {
        const char *text;
        bool offered;
    } optional[] = {
        {QT_TR_NOOP("Inspiration 7 Documents (*.isf *.ist)"), env->enableOpenInspirationDocument()},
        {QT_TR_NOOP("MindGenius Documents (*.mgmx)"), env->enableOpenMindGeniusDocument()},
        {QT_TR_NOOP("MindManager Documents (*.mmap)"), env->enableOpenMindManagerDocument()},
        {QT_TR_NOOP("MindView 7 Documents (*.mvdx)"), env->enableOpenMindViewDocument()},
        {QT_TR_NOOP("Hypertext Markup Language Documents (*.html *.htm)"), env->enableOpenHTMLDocument()},
        {QT_TR_NOOP("Bookmark Documents (*.html *.htm)"), env->enableOpenBookmarkDocument()},
        {QT_TR_NOOP("CSV Documents (*.csv)"), env->enableOpenCSVDocument()},
        {QT_TR_NOOP("Tabulated Outline Text Documents (*.txt)"), env->enableOpenTabOutlineDocument()},
    };
    for (const auto &entry : optional) {
        if (entry.offered)
            filters.append(tr(entry.text));
    }
    // Several of these share "*.xml", so the pattern does not tell the formats apart; the entry's
    // text is what differs.
    filters << tr("EndNote References (*.xml *.enw)") << tr("PubMed References (*.xml)")
            << tr("Microsoft Xml Bibliography File (*.xml)") << tr("RIS Reference (*.ris)");
    // Asked of Qt at run time, since the formats depend on the image plugins present. They are not
    // added to the readable documents, only to an entry of their own.
    QStringList images;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        images.append(QStringLiteral("*.") + QString::fromLatin1(format));
    filters << tr("Image Files (%1)").arg(images.join(QLatin1Char(' '))) << tr("All Files (*.*)");
    // Two semicolons are the separator Qt's file dialogs expect between filters.
    return filters.join(QStringLiteral(";;"));
}

} // namespace DocMan
} // namespace Orvan
