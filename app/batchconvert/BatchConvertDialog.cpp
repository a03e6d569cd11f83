/*
 * Runs a batch over one folder from a form. okClicked checks the entries, lists the files and
 * hands them either to convertFile, which reads each document and writes it in the chosen format,
 * or to copyFile, which gathers them in one flat folder with thumbnails and indexes. Both are
 * driven by runOverFiles, which shows progress and acts on the Step a file returns: GoOn counts
 * it, Skip passes over it, Stop ends the run. m_files and m_sources must be filled before that
 * loop, since the steps compare their targets with the sources. Failures collect in m_failures
 * until reportEnd shows them.
 */
#include "app/batchconvert/BatchConvertDialog.h"

#include "app/docman/DocumentManagerSingleton.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "widgets/ProgramOptions.h"

#include "ui_BatchConvertDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeySequence>
#include <QShortcut>
#include <QTextDocument>

#include <exception>

namespace Orvan {
namespace DocMan {

namespace {

// A function-local static exists from its first use, so the override can be set at any time. It is
// returned by reference for setExporterFactory to assign; an empty function means the program's
// own factory.
BatchConvertDialog::ExporterFactory &exporterFactoryOverride()
{
    static BatchConvertDialog::ExporterFactory factory;
    return factory;
}

// The caller owns the exporter and must expect null, which stands for an export type without a
// writer.
Persistence::DocExporter *makeExporter(int exportType)
{
    const BatchConvertDialog::ExporterFactory &factory = exporterFactoryOverride();
    return factory ? factory(exportType) : Persistence::createDocExporter(exportType, QString());
}

// Makes an exporter just to see whether there is one, and drops it again. Asking through
// makeExporter keeps the offered list in step with what convertFile will get.
bool hasExporter(int exportType)
{
    const std::unique_ptr<Persistence::DocExporter> exporter(makeExporter(exportType));
    return exporter != nullptr;
}

struct OutputFormat
{
    // Only marked for translation here; fillOutputFormats passes it through tr when the list is
    // built.
    const char *text;
    // The export type handed to makeExporter and batchTargetSuffix. The value 0 needs no exporter:
    // it selects copying into an upload folder.
    int value;
    // The program's document suffix the entry belongs to; null for every program.
    const char *documentSuffix;
};

// The two entries with value 1 are bound to different document suffixes, so at most one of them is
// offered by a given program.
const OutputFormat kOutputFormats[] = {
    {QT_TRANSLATE_NOOP("Orvan::DocMan::BatchConvertDialog", "Think Weave Document (*.twvd *.twvt)"), 1, "twvd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::BatchConvertDialog", "Draft Smith Document (*.dsd *.dst)"), 1, "dsd"},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::BatchConvertDialog", "CSV File (*.csv)"), 24, nullptr},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::BatchConvertDialog", "Simple HTML Document (*.html)"), 16, nullptr},
    {QT_TRANSLATE_NOOP("Orvan::DocMan::BatchConvertDialog",
                       "Think Weave Document (*.twvd), index.html, index.csv, index.json, files, thumbnails ready for "
                       "upload, flat folder"),
     0, nullptr},
};

// Paths are the user's: they go into the boxes' rich text escaped.
QString htmlPath(const QString &path)
{
    return QDir::toNativeSeparators(path).toHtmlEscaped();
}

QString reasonHtml(const QString &reason)
{
    if (Qt::mightBeRichText(reason))
        return reason;
    // Escaping comes first; done after the replacement, it would turn the inserted line breaks
    // into visible text.
    return reason.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

OptionsUI::OptionsSettingsContainer *options()
{
    return OrvanWidgets::programOptions();
}

} // namespace

BatchConvertDialog::BatchConvertDialog(QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(new Ui::BatchConvertDialogBase)
{
    if (name)
        setObjectName(QLatin1String(name));
    setModal(modal);
    m_ui->setupUi(this);
    connect(m_ui->buttonGoOrCancel, &QPushButton::clicked, this, &BatchConvertDialog::okClicked);
    connect(m_ui->buttonCancelOrGo, &QPushButton::clicked, this, &BatchConvertDialog::cancelClicked);
    connect(m_ui->browseInputFolderPB, &QPushButton::clicked, this, &BatchConvertDialog::browseInputFolderClicked);
    connect(m_ui->browseOutputFolderPB, &QPushButton::clicked, this, &BatchConvertDialog::browseOutputFolderClicked);
    connect(m_ui->buttonHelp, &QPushButton::clicked, this, &BatchConvertDialog::helpClicked);
    m_ui->buttonHelp->hide();
    // Without its button the converter's help is still one key away.
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    // This context also covers the dialog's child widgets, so the key works while the focus is in
    // one of the fields.
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, &BatchConvertDialog::helpClicked);
    // A run reads neither of these two boxes, so they are not offered.
    m_ui->embedImagesCB->hide();
    m_ui->embedFilesCB->hide();
    for (QCheckBox *box : {m_ui->includeSubFoldersCB, m_ui->orvanworksCB, m_ui->inspirationCB, m_ui->mindViewCB,
                           m_ui->mindGeniusCB, m_ui->mindManagerCB})
        box->setChecked(true);
    const QString documents = options()->userDocumentsFolder();
    m_ui->inputFolderLE->setText(documents);
    m_ui->outputFolderLE->setText(documents);
    // Has to come before fitToContents: the list entries and the label of missing formats change
    // the size the form asks for.
    fillOutputFormats();
    fitToContents();
}

void BatchConvertDialog::fitToContents()
{
    // The scroll area is there for small screens: elsewhere the whole form shows, as wide as
    // its longest line, and only the height may ever scroll.
    QWidget *contents = m_ui->scrollAreaWidgetContents;
    const QSize wanted = contents->sizeHint();
    // Room for the vertical bar is added to the width, because with the horizontal bar switched
    // off, anything it covered could not be scrolled into view.
    const int scrollBar = m_ui->scrollArea->verticalScrollBar()->sizeHint().width();
    m_ui->scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->scrollArea->setMinimumWidth(wanted.width() + scrollBar);
    int height = wanted.height();
    // At most two thirds of the usable screen height: with 900 pixels free, a form of 800 is held
    // to 600 and scrolls, while one of 450 keeps its height.
    if (const QScreen *screen = this->screen())
        height = qMin(height, screen->availableGeometry().height() * 2 / 3);
    m_ui->scrollArea->setMinimumHeight(height);
    adjustSize();
}

BatchConvertDialog::~BatchConvertDialog() = default;

// The override is shared by all dialogs and read at each use. A dialog already built keeps the
// format list it was filled with, but its next conversion uses the new factory, so set it before
// building one.
void BatchConvertDialog::setExporterFactory(const ExporterFactory &factory)
{
    exporterFactoryOverride() = factory;
}

void BatchConvertDialog::fillOutputFormats()
{
    const QString suffix = DocumentManagerSingleton::instance()->documentSuffix();
    QStringList missing;
    for (const OutputFormat &format : kOutputFormats) {
        // An entry of another program is passed over silently; it does not count as missing.
        if (format.documentSuffix && suffix != QLatin1String(format.documentSuffix))
            continue;
        const QString text = tr(format.text);
        // Only what this program can write is offered; the rest is named below the list.
        if (format.value != 0 && !hasExporter(format.value))
            missing.append(text);
        else
            m_ui->outputFormatCB->addItem(text, format.value);
    }
    m_ui->outputFormatCB->setCurrentIndex(0);
    m_ui->unavailableFormatsLabel->setText(tr("Not available in this version: %1.").arg(missing.join(QLatin1String(", "))));
    // With nothing missing the label's sentence has an empty place in it, so it is hidden.
    m_ui->unavailableFormatsLabel->setVisible(!missing.isEmpty());
}

void BatchConvertDialog::cancelClicked()
{
    reject();
}

void BatchConvertDialog::helpClicked()
{
    // The page name goes through tr, so a translation can point to a page of its own.
    emit showHelpPage(tr("idea_map_importer.html"));
}

// Starts in the last visited folder, or in the user's documents when there is none yet. Callers
// take an empty result as a cancelled browser.
QString BatchConvertDialog::browseFolder(const QString &caption)
{
    QString start = options()->lastVisitedDocumentFolder();
    if (start.isEmpty())
        start = options()->userDocumentsFolder();
    return UIUtil::FileDialog::getExistingDirectory(options()->restrictFileDialog(), this, caption, start,
                                                    QFileDialog::ShowDirsOnly);
}

void BatchConvertDialog::browseInputFolderClicked()
{
    // A cancelled browser keeps the folder that was there.
    const QString folder = browseFolder(tr("Choose the input folder"));
    if (!folder.isEmpty())
        m_ui->inputFolderLE->setText(folder);
}

void BatchConvertDialog::browseOutputFolderClicked()
{
    const QString folder = browseFolder(tr("Choose the output folder"));
    if (!folder.isEmpty())
        m_ui->outputFolderLE->setText(folder);
}

void BatchConvertDialog::okClicked()
{
    // Events are processed between files, so the button stays reachable during a run.
    if (m_running)
        return;
    // Trimmed so that an entry of blanks counts as empty in refuseRun.
    const QString input = m_ui->inputFolderLE->text().trimmed();
    const QString output = m_ui->outputFolderLE->text().trimmed();
    int types = 0;
    const struct
    {
        QCheckBox *box;
        int type;
    } kinds[] = {{m_ui->orvanworksCB, BatchNative},
                 {m_ui->inspirationCB, BatchInspiration},
                 {m_ui->mindViewCB, BatchMindView},
                 {m_ui->mindGeniusCB, BatchMindGenius},
                 {m_ui->mindManagerCB, BatchMindManager}};
    for (const auto &kind : kinds) {
        if (kind.box->isChecked())
            types |= kind.type;
    }
    const int format = m_ui->outputFormatCB->currentData().toInt();
    if (refuseRun(input, output, types, format))
        return;

    // Raised only after refuseRun let the run through, so a refused one leaves the button working.
    m_running = true;
    // Made absolute so that sources and targets can be compared as strings, even when a relative
    // folder was typed in.
    const QString inputFolder = QDir(input).absolutePath();
    const QString outputFolder = QDir(output).absolutePath();
    // The list is complete before the first result is written, so a run whose output folder lies
    // inside its input folder does not pick up its own results.
    m_files = collectBatchFiles(inputFolder, batchNamePatterns(types), m_ui->includeSubFoldersCB->isChecked());
    m_sources.clear();
    // Cleaning turns "folder/./a/plan.ovk" into "folder/a/plan.ovk", the form in which convertFile
    // and copyFile build their paths. Without it the lookups in this set would miss.
    for (const QString &relative : qAsConst(m_files))
        m_sources.insert(QDir::cleanPath(inputFolder + QLatin1Char('/') + relative));
    m_failures.clear();
    if (format != 0)
        convertFiles(inputFolder, outputFolder, types, format);
    else
        copyFiles(inputFolder, outputFolder);
    m_running = false;
}

// Returns true when the run must not start, after telling the user why. The checks go from empty
// entries to missing folders to kinds, and only the first that applies is shown.
bool BatchConvertDialog::refuseRun(const QString &input, const QString &output, int types, int format)
{
    Q_UNUSED(format)
    QString title;
    QString text;
    if (input.isEmpty()) {
        title = tr("Enter input folder name");
        text = tr("Please enter input folder name");
    } else if (output.isEmpty()) {
        title = tr("Enter output folder name");
        text = tr("Please enter output folder name");
    } else if (!QFileInfo(input).isDir()) {
        title = tr("Input folder not found");
        text = tr("Failed to find input folder %1").arg(htmlPath(input));
    } else if (!QFileInfo(output).isDir()) {
        title = tr("Output folder not found");
        text = tr("Failed to find output folder %1").arg(htmlPath(output));
    } else if (types == 0) {
        // Without a kind the upload folder would take every file of the folder.
        title = tr("No filetype selected");
        text = tr("Please specify which file type to import.");
    } else {
        return false;
    }
    UIUtil::SplashScreen::critical(this, title, text, QMessageBox::Ok);
    return true;
}

void BatchConvertDialog::convertFiles(const QString &input, const QString &output, int types, int format)
{
    // The lambda may capture by reference, because runOverFiles is done with it before it returns.
    const RunEnd end =
        runOverFiles(false, [&](const QString &relative) { return convertFile(input, output, relative, types, format); });
    reportEnd(end.stopped, end.done, false);
}

// Calls handleFile for the files in listing order. An abort takes effect between files: the one in
// hand is always finished first, and done holds the count up to then.
BatchConvertDialog::RunEnd BatchConvertDialog::runOverFiles(bool copying,
                                                            const std::function<Step(const QString &)> &handleFile)
{
    QProgressDialog progress(copying ? tr("Copying files...") : tr("Converting files..."), tr("Abort"), 0,
                             m_files.size(), this);
    progress.setWindowModality(Qt::WindowModal);
    // Without a delay the window shows at once, so even a short run can be aborted.
    progress.setMinimumDuration(0);
    int done = 0;
    bool stopped = false;
    for (int i = 0; i < m_files.size(); ++i) {
        const QString shown = QDir::toNativeSeparators(m_files.at(i));
        progress.setLabelText(copying ? tr("Copying %1").arg(shown) : tr("Converting %1").arg(shown));
        // Set to the number of files already dealt with. It stays below the maximum inside the
        // loop, so the window does not reset itself while the last file is still being worked on.
        progress.setValue(i);
        // Lets a click on Abort arrive before wasCanceled is asked. It is also why okClicked needs
        // its m_running guard.
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            stopped = true;
            break;
        }
        const Step step = handleFile(m_files.at(i));
        if (step == Step::Stop) {
            stopped = true;
            break;
        }
        // Skipped files move the progress on but are not counted: 10 files with 2 skipped are
        // reported as 8.
        if (step == Step::GoOn)
            ++done;
    }
    progress.close();
    return {stopped, done};
}

// Checks the target first, then reads the source, then exports, so a file that cannot be placed is
// not read at all. Failures go through askToContinue and leave it to the user whether the run goes
// on.
BatchConvertDialog::Step BatchConvertDialog::convertFile(const QString &input, const QString &output,
                                                         const QString &relative, int types, int format)
{
    const QString source = QDir::cleanPath(input + QLatin1Char('/') + relative);
    DocumentManagerSingleton *documents = DocumentManagerSingleton::instance();
    const QString suffix =
        batchTargetSuffix(format, Util::fileSuffix(source), documents->documentSuffix(), documents->templateSuffix());
    const QString exportTitle = tr("Failed to export file");
    if (suffix.isEmpty())
        return askToContinue(exportTitle, tr("Failed to export file %1.<br>").arg(htmlPath(source)), source,
                             tr("This format has no file type for it."));
    const QString target = batchOutputPath(output, relative, suffix);
    // The set also holds the file itself: converting "plan.twvd" to twvd with the same input and
    // output folder gives its own path. Such a file is noted and skipped without a question, since
    // a later step might still have to read what would be replaced.
    if (m_sources.contains(target)) {
        noteFailure(source, tr("Its result would replace %1, which this run reads.").arg(QDir::toNativeSeparators(target)));
        return Step::Skip;
    }
    if (QFileInfo::exists(target)) {
        const QMessageBox::StandardButton answer = UIUtil::SplashScreen::warning(
            this, tr("Output file already exists"),
            tr("Output file %1 already exists.<br>").arg(htmlPath(target)) + tr("<br>Do you wish to continue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Only Yes overwrites. Another answer ends the whole run instead of skipping the file, and
        // adds nothing to the failures.
        if (answer != QMessageBox::Yes)
            return Step::Stop;
    }
    // The output mirrors the sub-folders of the input, so the target "out/a/plan.html" needs
    // "out/a" to exist before the export.
    const QString folder = QFileInfo(target).absolutePath();
    if (!Util::ensureFolderExists(folder))
        return askToContinue(tr("Failed to create output folder"),
                             tr("Failed to create output folder %1.<br>").arg(htmlPath(folder)), source,
                             tr("No folder could be made there."));

    // Names were matched by pattern when listing; here the probes of the chosen kinds decide, so a
    // file with a fitting suffix can still be turned down.
    const int importerType = batchImporterType(source, types);
    if (importerType == 0)
        return askToContinue(tr("Failed to import file"), tr("Failed to import file %1.<br>").arg(htmlPath(source)),
                             source, tr("None of the kinds of file chosen can read it."));
    // Declared outside the try block because the exporter below needs it after reading has
    // succeeded.
    std::unique_ptr<Document::DocumentObj> document;
    try {
        document = readBatchDocument(source, importerType);
    } catch (const Util::Exception &error) {
        const bool native = importerType == Persistence::NativeImporterType;
        return askToContinue(native ? tr("Failed to load file") : tr("Failed to import file"),
                             (native ? tr("Failed to load file %1.<br>") : tr("Failed to import file %1.<br>"))
                                 .arg(htmlPath(source)),
                             source, error.message());
    } catch (const std::exception &error) {
        return askToContinue(tr("Failed to import file"), tr("Failed to import file %1.<br>").arg(htmlPath(source)),
                             source, QString::fromLocal8Bit(error.what()));
    }

    // A fresh exporter for each file, so nothing is carried over from one document to the next.
    const std::unique_ptr<Persistence::DocExporter> exporter(makeExporter(format));
    const QString exportText = tr("Failed to export file %1.<br>").arg(htmlPath(target));
    if (!exporter)
        return askToContinue(exportTitle, exportText, source, tr("This format has no writer."));
    try {
        exporter->exportToFile(QDir::toNativeSeparators(target), document.get());
    } catch (const Util::Exception &error) {
        return askToContinue(exportTitle, exportText, source, error.message());
    } catch (const std::exception &error) {
        return askToContinue(exportTitle, exportText, source, QString::fromLocal8Bit(error.what()));
    }
    return Step::GoOn;
}

void BatchConvertDialog::copyFiles(const QString &input, const QString &output)
{
    // Needed before the first copy: it puts the opening of the HTML page in place and frees the
    // names reserved by the previous run.
    m_index.clear();
    const RunEnd end = runOverFiles(true, [&](const QString &relative) { return copyFile(input, output, relative); });
    // Also after an abort: the indexes then list the files copied so far.
    const bool indexed = Util::ensureFolderExists(output) && m_index.write(output);
    // The report comes before the warning about the indexes: the copies stand even when the
    // indexes could not be written.
    reportEnd(end.stopped, end.done, true);
    if (!indexed)
        UIUtil::SplashScreen::warning(this, tr("Failed to write the index files"),
                                      tr("The index files could not be written into %1.").arg(htmlPath(output)),
                                      QMessageBox::Ok);
}

// Reserves a free name, reads the document's details, copies it and adds its thumbnail. The index
// entry comes last, so a file whose copy failed is not listed.
BatchConvertDialog::Step BatchConvertDialog::copyFile(const QString &input, const QString &output,
                                                      const QString &relative)
{
    const QString source = QDir::cleanPath(input + QLatin1Char('/') + relative);
    // The upload folder holds this program's documents; a foreign file renamed would not be one.
    if (!Persistence::XMLDocImporter::isSupportedFile(source)) {
        noteFailure(source, tr("It is no document of this program."));
        return Step::Skip;
    }
    const QString suffix = uploadTargetSuffix(Util::fileSuffix(source));
    // Files of the run in the output folder keep their names; only this file may be replaced,
    // by itself.
    QSet<QString> taken;
    // With one folder as input and output holding "plan.ovk" and "plan.twvd", the first would be
    // renamed onto the second. Its name is taken here, so the copy becomes "plan-2.twvd", while
    // "plan.twvd" itself may keep its name. Names are put in lower case because uniqueBaseName
    // compares them that way.
    for (const QString &path : qAsConst(m_sources)) {
        const QFileInfo file(path);
        if (path != source && file.absolutePath() == QDir::cleanPath(output))
            taken.insert(file.fileName().toLower());
    }
    const QString base = m_index.uniqueBaseName(uploadBaseName(QFileInfo(source).fileName()), suffix, taken);
    UploadEntry entry;
    entry.fileName = base + QLatin1Char('.') + suffix;
    const QString target = QDir::cleanPath(output + QLatin1Char('/') + entry.fileName);
    // Uses the same base as the document; uniqueBaseName has reserved both names.
    const QString thumbnail = QDir::cleanPath(output + QLatin1Char('/') + base + QStringLiteral(".png"));
    if (!Util::ensureFolderExists(output))
        return askToContinue(tr("Failed to create output folder"),
                             tr("Failed to create output folder %1.<br>").arg(htmlPath(output)), source,
                             tr("No folder could be made there."));

    // A null picture is no failure: saveThumbnail turns it down and the entry is listed without a
    // thumbnail.
    const QImage preview = Persistence::XMLDocImporter::previewImage(source);
    // Tags are separated by semicolons. Blank parts are dropped and the others trimmed, so "work;
    // home;" gives work and home.
    for (const QString &tag : Persistence::XMLDocImporter::rootAttribute(source, QStringLiteral("tags")).split(QLatin1Char(';'))) {
        if (!tag.trimmed().isEmpty())
            entry.tags.append(tag.trimmed());
    }
    entry.author = Persistence::XMLDocImporter::rootAttribute(source, QStringLiteral("author"));
    entry.notes = Persistence::XMLDocImporter::rootAttribute(source, QStringLiteral("notes"));
    // Source and target are the same when the document already lies in the output folder under its
    // final name. Nothing is copied then, but it still gets its thumbnail and index entry.
    if (target != source && !Util::copyFile(source, target))
        return askToContinue(tr("Failed to copy file"),
                             tr("Failed to copy %1 to %2.<br>").arg(htmlPath(source), htmlPath(target)), source,
                             tr("It could not be written to %1.").arg(QDir::toNativeSeparators(target)));
    if (saveThumbnail(preview, thumbnail))
        entry.thumbnailName = base + QStringLiteral(".png");
    // The folder tags follow the document's own: "./work/plan.ovk" adds work. A tag present in
    // both appears twice.
    entry.tags += uploadFolderTags(relative);
    m_index.add(entry);
    return Step::GoOn;
}

// Notes the failure before asking, so the final report names the file even when the answer ends
// the run.
BatchConvertDialog::Step BatchConvertDialog::askToContinue(const QString &title, const QString &text,
                                                           const QString &path, const QString &reason)
{
    noteFailure(path, reason);
    const QMessageBox::StandardButton answer =
        UIUtil::SplashScreen::warning(this, title, text + reasonHtml(reason) + tr("<br>Do you wish to continue?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Going on means Skip and not GoOn, which keeps the failed file out of the count.
    return answer == QMessageBox::Yes ? Step::Skip : Step::Stop;
}

// Brings the reason to one line of plain text: a text document strips the markup of a rich one,
// and simplified folds line breaks into spaces. Escaping is left to reportEnd.
void BatchConvertDialog::noteFailure(const QString &path, const QString &reason)
{
    QString plain = reason;
    if (Qt::mightBeRichText(reason)) {
        QTextDocument text;
        text.setHtml(reason);
        plain = text.toPlainText();
    }
    // Path and reason go in with one arg call, so a "%2" in a file name is not taken for the place
    // of the reason.
    m_failures.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), plain.simplified()));
}

void BatchConvertDialog::reportEnd(bool stopped, int done, bool copying)
{
    QString text;
    if (stopped)
        text = copying ? tr("Aborted after copying %1 files.") : tr("Aborted after converting %1 files.");
    else
        text = copying ? tr("Finished copying %1 files.") : tr("Finished converting %1 files.");
    // The count is filled in before the failures are appended; afterwards, a percent sign with a
    // digit in a file name could be taken for its place.
    text = text.arg(done);
    if (!m_failures.isEmpty()) {
        text += QStringLiteral("<br><br>") + (copying ? tr("Not copied:") : tr("Not converted:"));
        // The failures are stored as plain text and the box shows rich text, so each is escaped as
        // it is added.
        for (const QString &failure : qAsConst(m_failures))
            text += QStringLiteral("<br>") + failure.toHtmlEscaped();
    }
    UIUtil::SplashScreen::information(this, stopped ? tr("Aborted") : tr("Finished!"), text, QMessageBox::Ok);
}

} // namespace DocMan
} // namespace Orvan
