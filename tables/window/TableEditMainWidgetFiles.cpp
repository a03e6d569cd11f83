// Opening table files into the window's table, saving it in one of four forms, and the
// HTML preview. Reading and writing are the table's own; the window chooses names, forms
// and questions.

#include "tables/window/TableEditMainWidget.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"
#include "tables/model/Table.h"
#include "tables/ui/TableEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace Orvan {
namespace TableEditUI {

using Orvan::UIUtil::MsgBox;
using Orvan::UIUtil::MsgBoxButton;

namespace {

// Joins the name filters into the single string that a file dialog takes; Qt splits such a string
// at the double semicolon.
const QLatin1String FilterSeparator(";; ");

// Whether a load would write over something: a cell with content, not merely the table's
// rows and columns or a cell's format.
bool holdsContent(const Orvan::TableLib::Table &table)
{
    // The texts are compared untrimmed, so a cell holding a single space already counts as content
    // and brings up the overwrite question.
    const QList<QStringList> rows = table.cellTexts();
    for (const QStringList &row : rows) {
        for (const QString &text : row) {
            if (!text.isEmpty())
                return true;
        }
    }
    return false;
}

} // namespace

void TableEditMainWidget::setOpenHtmlEnabled(bool on)
{
    m_openHtml = on;
    updateFileFilters();
}

// The save list reads this flag each time it is built, so a change shows in the next save dialog.
void TableEditMainWidget::setSaveHtmlEnabled(bool on)
{
    m_saveHtml = on;
    updateFileFilters();
}

// Rebuilding matters here: the combined "Readable Files" pattern has *.csv baked into it and would
// otherwise keep the old choice.
void TableEditMainWidget::setOpenCsvEnabled(bool on)
{
    m_openCsv = on;
    updateFileFilters();
}

void TableEditMainWidget::setSaveCsvEnabled(bool on)
{
    m_saveCsv = on;
    updateFileFilters();
}

void TableEditMainWidget::setOpenXlsxEnabled(bool on)
{
    m_openXlsx = on;
    updateFileFilters();
}

void TableEditMainWidget::setSeventhFormatSwitch(bool on)
{
    m_seventhSwitch = on;
    updateFileFilters();
}

// HTML is never offered for opening: no reader takes a table back from HTML, and offering it
// would let a chosen file load nothing without a word.
void TableEditMainWidget::updateFileFilters()
{
    // The labels are kept as members because saveTableFile finds the chosen form by comparing the
    // dialog's selected filter with these same texts. The offered list and that comparison must go
    // on using one set of strings.
    m_textFilter = tr("Text Files (*.txt)");
    m_csvFilter = tr("Comma Separated Files (*.csv)");
    m_xmlFilter = tr("XML Files (*.xml)");
    m_htmlFilter = tr("HTML Files (*.html)");
    m_excelFilter = tr("Excel Files (*.xlsx)");
    m_allFilter = tr("All Files (*.*)");
    // The bracket stays open while patterns are added and is closed at the end. With both switches
    // on the result is "Readable Files (*.xml *.csv *.xlsx)", with both off "Readable Files
    // (*.xml)".
    QString readable = tr("Readable Files (*.xml");
    if (m_openCsv)
        readable += QLatin1String(" *.csv");
    if (m_openXlsx)
        readable += QLatin1String(" *.xlsx");
    m_readableFilter = readable + QLatin1Char(')');
}

// The switches shape just what is offered. Through "All Files" a file of another kind can still be
// picked, and loadFile then decides by the suffix without asking the switches.
QString TableEditMainWidget::openFilterList() const
{
    QStringList filters{m_readableFilter, m_xmlFilter};
    if (m_openCsv)
        filters << m_csvFilter;
    if (m_openXlsx)
        filters << m_excelFilter;
    filters << m_allFilter;
    return filters.join(FilterSeparator);
}

// XML is offered whatever the switches say. "All Files" stands for no form, so with that filter
// saveTableFile has to recognise the form from the name's suffix.
QString TableEditMainWidget::saveFilterList() const
{
    QStringList filters{m_xmlFilter};
    if (m_saveText)
        filters << m_textFilter;
    if (m_saveCsv)
        filters << m_csvFilter;
    if (m_saveHtml)
        filters << m_htmlFilter;
    filters << m_allFilter;
    return filters.join(FilterSeparator);
}

void TableEditMainWidget::fileOpen()
{
    if (!table())
        return;
    QString selectedFilter;
    // The filter picked here has no influence on reading, as loadFile goes by the suffix. An empty
    // name means that no file was chosen.
    const QString name = Orvan::UIUtil::FileDialog::getOpenFileName(
        m_useOwnFileDialog, this, tr("Open File"), m_fileDialogFolder, openFilterList(), &selectedFilter);
    if (!name.isEmpty())
        openTableFile(name);
}

// Takes a name from any source, so it checks for itself that the name is an existing file; a
// folder or a missing file ends the call without a message. An empty table is loaded at once, one
// with content after a Yes.
void TableEditMainWidget::openTableFile(const QString &name)
{
    Orvan::TableLib::Table *target = table();
    if (!target || !QFileInfo(name).isFile())
        return;
    if (!holdsContent(*target)) {
        loadFile(name);
        return;
    }
    // The Yes button carries the file name as a QVariant to a slot given by its signature text.
    // That is why loadFile takes a QVariant, and a change to its name or parameter must be
    // repeated in this string, since the compiler does not compare the two.
    MsgBox::showQuestion(this, tr("Overwrite Table?"), tr("Warning: Table contains data, overwrite?"),
                         {MsgBoxButton(QMessageBox::Yes, this, SLOT(loadFile(QVariant)), name),
                          MsgBoxButton(QMessageBox::No)},
                         QMessageBox::No);
}

// Returns the position of the chosen entry in items, or -1 when the dialog is cancelled. The
// answer is found again by its text, so the entries must differ from each other; loadFile ensures
// this by numbering them.
int TableEditMainWidget::chooseSheet(const QStringList &items)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(tr("Select Sheet"));
    dialog.setLabelText(tr("Select Sheet to Import"));
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // value(0) yields an empty text for an empty list, where at(0) would be an invalid access.
    dialog.setTextValue(items.value(0));
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return items.indexOf(dialog.textValue());
}

// Reached directly for an empty table and through the Yes button otherwise, so the table is looked
// up anew instead of relying on the caller's check. The reader is chosen by the lower-cased
// suffix: "Plan.CSV" is read as comma separated. Content plays no part in the choice.
void TableEditMainWidget::loadFile(const QVariant &nameValue)
{
    Orvan::TableLib::Table *target = table();
    if (!target)
        return;
    const QString name = nameValue.toString();
    const QString suffix = Orvan::Util::fileSuffix(name).toLower();
    // Failures of the readers arrive as exceptions and are shown here, because an exception must
    // not travel on into Qt's event loop when this runs as a slot.
    try {
        if (suffix == QLatin1String("xml")) {
            target->load(name);
        } else if (suffix == QLatin1String("csv")) {
            target->importCsv(name);
        } else if (suffix == QLatin1String("xlsx")) {
            const QStringList sheets = Orvan::TableLib::Table::xlsxSheetNames(name);
            // Thrown to the handler below, so a workbook without sheets is reported in the same
            // way as a failing reader.
            if (sheets.isEmpty())
                throw Orvan::Util::Exception(tr("No sheets found in %1").arg(name));
            // Entries count from 1 for the user while the index counts from 0: for sheets "Costs"
            // and "Staff" the second entry is "2 - Staff" and gives index 1. The number is filled
            // in before the sheet name, so a name containing a marker such as %1 is left as it is.
            QStringList items;
            for (int i = 0; i < sheets.size(); ++i)
                items << QStringLiteral("%1 - %2").arg(i + 1).arg(sheets.at(i));
            const int index = chooseSheet(items);
            // The window or its table may have gone while the question was open.
            if (index >= 0 && table() == target)
                target->importXlsxSheet(name, index);
        } else {
            // Names without a suffix end here too, as do .txt and .html files, although the window
            // can write those two forms.
            MsgBox::showWarning(this, tr("Cannot Open File"),
                                tr("%1 is not a file this window can read. Tables are read from XML, comma "
                                   "separated (.csv) and Excel (.xlsx) files.")
                                    .arg(QDir::toNativeSeparators(name)),
                                {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
        }
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::showFatalError(this, error);
    }
}

void TableEditMainWidget::fileSaveAs()
{
    if (!m_editor)
        return;
    QString selectedFilter;
    // The dialog's own overwrite question is turned off because the final name is not settled yet:
    // saveTableFile may still add a suffix, and it asks about the resulting file itself.
    const QString name = Orvan::UIUtil::FileDialog::getSaveFileName(m_useOwnFileDialog, this, tr("Save File As..."),
                                                                    m_fileDialogFolder, saveFilterList(),
                                                                    &selectedFilter, QFileDialog::DontConfirmOverwrite);
    saveTableFile(name, selectedFilter);
}

// A known suffix in the name wins over the selected filter, and the name is then kept as typed:
// "a.csv" with the XML filter is written as CSV. Otherwise the filter decides and its suffix is
// appended, so "report.v2" with the CSV filter becomes "report.v2.csv". With neither, the user is
// asked for a type and nothing is written.
void TableEditMainWidget::saveTableFile(const QString &name, const QString &selectedFilter)
{
    if (name.isEmpty() || !table())
        return;
    enum class Form { Unknown, Text, Csv, Xml, Html };
    Form form = Form::Unknown;
    QString target = name;
    const QString suffix = Orvan::Util::fileSuffix(name).toLower();
    if (suffix == QLatin1String("txt"))
        form = Form::Text;
    else if (suffix == QLatin1String("csv"))
        form = Form::Csv;
    else if (suffix == QLatin1String("xml"))
        form = Form::Xml;
    else if (suffix == QLatin1String("html"))
        form = Form::Html;
    else if (selectedFilter == m_textFilter)
        form = Form::Text, target += QLatin1String(".txt");
    else if (selectedFilter == m_csvFilter)
        form = Form::Csv, target += QLatin1String(".csv");
    else if (selectedFilter == m_xmlFilter)
        form = Form::Xml, target += QLatin1String(".xml");
    else if (selectedFilter == m_htmlFilter)
        form = Form::Html, target += QLatin1String(".html");

    // The writer by name for the overwrite question's answer, and to call at once.
    const char *writer = nullptr;
    void (TableEditMainWidget::*write)(const QVariant &) = nullptr;
    // Each form must set both variables to the same method, or the file would be written
    // differently depending on whether it existed before. The unknown form returns, so neither
    // pointer is null after the switch.
    switch (form) {
    case Form::Text:
        writer = SLOT(saveTableAsText(QVariant));
        write = &TableEditMainWidget::saveTableAsText;
        break;
    case Form::Csv:
        writer = SLOT(saveTableAsCsv(QVariant));
        write = &TableEditMainWidget::saveTableAsCsv;
        break;
    case Form::Xml:
        writer = SLOT(saveTableAsXml(QVariant));
        write = &TableEditMainWidget::saveTableAsXml;
        break;
    case Form::Html:
        writer = SLOT(saveTableAsHtml(QVariant));
        write = &TableEditMainWidget::saveTableAsHtml;
        break;
    case Form::Unknown:
        MsgBox::showWarning(this, tr("Unknown Document Type"), tr("Please choose the document type."),
                            {MsgBoxButton(QMessageBox::Ok)}, QMessageBox::Ok);
        return;
    }
    // The test uses target, not name: for "report" with the XML filter it is "report.xml" that
    // could be overwritten. On Yes the button calls the writer with that target, hence the return
    // without writing here.
    if (QFileInfo::exists(target)) {
        MsgBox::showInformation(
            this, tr("File already exists"),
            tr("The file %1 already exists. Do you want to overwrite the file?").arg(QDir::toNativeSeparators(target)),
            {MsgBoxButton(QMessageBox::Yes, this, writer, target), MsgBoxButton(QMessageBox::No)}, QMessageBox::No);
        return;
    }
    (this->*write)(target);
}

// Like the other three writers, it fetches the table again, since the overwrite question lies
// between the check in saveTableFile and this call. Without a table nothing is written. The
// QVariant parameter is what the message box button passes.
void TableEditMainWidget::saveTableAsText(const QVariant &name)
{
    try {
        if (Orvan::TableLib::Table *source = table())
            source->saveTextFile(name.toString());
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::showFatalError(this, error);
    }
}

void TableEditMainWidget::saveTableAsHtml(const QVariant &name)
{
    try {
        if (Orvan::TableLib::Table *source = table())
            source->saveHtml(name.toString());
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::showFatalError(this, error);
    }
}

void TableEditMainWidget::saveTableAsCsv(const QVariant &name)
{
    try {
        if (Orvan::TableLib::Table *source = table())
            source->saveCsv(name.toString());
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::showFatalError(this, error);
    }
}

// The counterpart of the XML branch in loadFile, which reads such files with the table's load.
void TableEditMainWidget::saveTableAsXml(const QVariant &name)
{
    try {
        if (Orvan::TableLib::Table *source = table())
            source->save(name.toString());
    } catch (const Orvan::Util::Exception &error) {
        MsgBox::showFatalError(this, error);
    }
}

// The printer's preview of the table on landscape pages, with its print and page setup
// buttons; a window of its own, gone once closed.
void TableEditMainWidget::filePrintPreview()
{
    const Orvan::TableLib::Table *source = table();
    if (!source)
        return;
    // Allocated on the heap because open() returns while the preview is still showing; a local
    // printer would be gone by then.
    auto *printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Landscape);
    auto *preview = new QPrintPreviewDialog(printer, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(tr("Print Preview"));
    // The destroyed signal is sent from the QObject destructor, after the dialog's own destructor
    // has run, so the printer outlives the dialog that uses it.
    connect(preview, &QObject::destroyed, [printer] { delete printer; });
    // The HTML is taken once and copied into the handler below. Repainting after a page setup
    // change therefore needs no access to the table, and later edits do not appear in an open
    // preview.
    const QString html = QStringLiteral("<html><body>") + source->toHtml() + QStringLiteral("</body></html>");
    connect(preview, &QPrintPreviewDialog::paintRequested, preview, [html](QPrinter *target) {
        QTextDocument text;
        text.setHtml(html);
        text.print(target);
    });
    if (QWidget *owner = window())
        preview->resize(owner->size());
    preview->open();
}

} // namespace TableEditUI
} // namespace Orvan
