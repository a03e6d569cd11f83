/*
 * Writes a document as a Word file by first exporting it to a temporary HTML page and then driving
 * Microsoft Word through automation to open that page and save it in Word's format. exportToFile
 * does the whole job: it starts Word, fills a work folder, has Word open the page, embeds linked
 * pictures and saves. Pictures have to be embedded before the save because the work folder is
 * deleted at the end. Failures surface as Util::Exception, and a scope guard quits Word and
 * removes the folder whichever way the function ends.
 */
#include "persistence/export/office/MSDocDocExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/model/DocumentObj.h"
#include "persistence/export/html/SimpleHTMLDocExporter.h"
#include "persistence/export/office/OfficeTemporaryFolder.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QDir>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;

MSDocDocExporter::MSDocDocExporter(const QString &outputFolder, bool outline)
    : DocExporter(outputFolder)
    , m_outline(outline)
{
    setObjectName(QStringLiteral("MSDocDocExporter"));
}

// Leaves the buffer untouched; output is produced through exportToFile, since Word saves to a
// path.
void MSDocDocExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    Q_UNUSED(buffer)
    Q_UNUSED(fileName)
    Q_UNUSED(document)
}

QStringList MSDocDocExporter::extraFiles(const QString &fileName, Document::DocumentObj *document)
{
    Q_UNUSED(fileName)
    return linkedFiles(document, layer(), true, false);
}

void MSDocDocExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    // A null document or a layer it does not have ends the export silently: no file and no
    // exception.
    if (!document || !document->isValidLayer(layer()))
        return;
    log(3, tr("Launching Microsoft Word..."));
    std::unique_ptr<AutomationObject> word = Office::AutomationFactory::create(QLatin1String(Sig::WordApplication));
    if (!word)
        throw Util::Exception(
            tr("Failed to launch Microsoft Word to convert '%1'.<br>Is Microsoft Word installed?").arg(fileName));

    QString workFolder;
    // Word is told to quit and the user's page and pictures are removed on every way out.
    struct Cleanup
    {
        // Declared after word and workFolder, the guard is destroyed before them, so both pointers
        // are still valid in its destructor. The folder is held by pointer because its path is
        // only filled in later.
        AutomationObject *word;
        QString *folder;
        ~Cleanup()
        {
            // Quit comes before the removal because Word may still hold the page open.
            word->dynamicCall(Sig::Quit);
            // The path is still empty if making the folder threw, and then there is nothing to
            // remove.
            if (!folder->isEmpty())
                Util::removeFolder(*folder);
        }
    } cleanup{word.get(), &workFolder};

    try {
        workFolder = OfficeTemporaryFolder::make();
        const QString fileNameInFolder = Util::uniqueFileNameIn(workFolder);
        if (fileNameInFolder.isEmpty())
            throw Util::Exception(tr("Failed to make temporary file name in %1.").arg(workFolder));
        const QString htmlPath = workFolder + QLatin1Char('/') + fileNameInFolder + QStringLiteral(".html");

        {
            // The inner block destroys the HTML exporter before Word is asked to open the page.
            SimpleHTMLDocExporter html(workFolder, m_outline, false, false);
            html.setIdeaAnchors(false);
            html.setHeadStyleSheet(true);
            html.setLogWindow(logWindow());
            html.setLayer(layer());
            html.exportToFile(htmlPath, document);
        }

        log(3, tr("Converting HTML to DOC..."));
        std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
        if (!documents)
            throw Util::Exception(
                tr("Failed to access Microsoft Word Documents object (when trying to convert '%1').").arg(fileName));
        documents->dynamicCall(Sig::Open, {QDir::toNativeSeparators(htmlPath)});
        // The result of Open is not examined; a page that failed to open is noticed here, by the
        // lack of an active document.
        std::unique_ptr<AutomationObject> opened(word->querySubObject(Sig::ActiveDocument));
        if (!opened)
            throw Util::Exception(tr("Failed to read temporary HTML file '%1' (when trying to convert '%2').")
                                      .arg(htmlPath, fileName));
        std::unique_ptr<AutomationObject> active(word->querySubObject(Sig::ActiveDocument));
        if (!active)
            throw Util::Exception(
                tr("Failed to access Microsoft Word ActiveDocument object (when trying to convert '%1').").arg(fileName));
        std::unique_ptr<AutomationObject> shapes(active->querySubObject(Sig::InlineShapes));
        if (!shapes)
            throw Util::Exception(
                tr("Failed to access Microsoft Word InlineShapes object (when trying to convert '%1').").arg(fileName));
        const int count = shapes->property(Sig::Count).toInt();
        // Word collections count from 1, so with a count of 3 the positions asked for are 1, 2 and
        // 3.
        for (int position = 1; position <= count; ++position) {
            std::unique_ptr<AutomationObject> item(shapes->querySubObject(Sig::ItemInt, {position}));
            std::unique_ptr<AutomationObject> link(item ? item->querySubObject(Sig::LinkFormat) : nullptr);
            if (!link)
                throw Util::Exception(
                    tr("Failed to access Microsoft Word InlineShapes Item object %1 (when trying to convert '%2').")
                        .arg(position)
                        .arg(fileName));
            // Breaking the link keeps the picture in the document itself; otherwise it would still
            // point into the work folder.
            if (link->property(Sig::Type).toInt() == WordConst::LinkedPicture)
                link->dynamicCall(Sig::BreakLink);
        }
        // A save Word refuses is an export that failed, not one to report as done.
        QString saveError;
        // Connected before SaveAs so that an error raised during the call is already in saveError
        // when it is tested.
        connect(active.get(), &AutomationObject::exception, this,
                [&saveError](int, const QString &source, const QString &description, const QString &) {
                    saveError = tr("%1\nError source: '%2' Description '%3'")
                                    .arg(tr("Word could not save the document."), source, description);
                });
        active->dynamicCall(Sig::SaveAs, {QDir::toNativeSeparators(fileName), WordConst::DocFormat});
        if (!saveError.isEmpty())
            throw Util::Exception(saveError);
    } catch (const Util::Exception &error) {
        // Adds the target file name to whatever failed inside the try; a failure to launch Word is
        // thrown earlier and is not wrapped.
        throw Util::Exception(error, tr("Failed to write file '%1'.").arg(fileName));
    }
}

} // namespace Persistence
} // namespace Orvan
