/*
 * Drives Word through its automation model to write the ideas of one layer as a .docx file.
 * exportToFile starts the application, resets the per-export state and wraps buildDocument, so
 * that a failure there still closes Word and removes the picture folder. buildDocument works in a
 * fixed order: document, bibliography sources, ideas, cross references, field updates, save. The
 * order matters, because citations name sources and links may point to ideas written later. m_word
 * and m_document are borrowed pointers, valid only while exportToFile runs. Automation errors
 * arrive by signal and are kept until watchComErrors clears them.
 */
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/OfficeTemporaryFolder.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QDir>
#include <QTextDocument>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;

namespace {

// Removes a temporary folder when the export leaves, whichever way it leaves.
class FolderRemover
{
public:
    // The string passed in must outlive this object, since only a reference to it is kept.
    explicit FolderRemover(const QString &folder)
        : m_folder(folder)
    {
    }
    ~FolderRemover()
    {
        // An empty path means that no folder was made, or that the export removed it already.
        if (!m_folder.isEmpty())
            Util::removeFolder(m_folder);
    }
    // A copy would remove the same folder a second time.
    FolderRemover(const FolderRemover &) = delete;
    FolderRemover &operator=(const FolderRemover &) = delete;

private:
    // A reference on purpose: the remover is made while the path is still empty, and
    // makePictureFolder fills it in later. A copied string would stay empty and the folder would
    // be left behind.
    const QString &m_folder;
};

} // namespace

MSDocxExporter::MSDocxExporter(const QString &outputFolder, bool outline)
    : DocExporter(outputFolder)
    , m_outline(outline)
{
    setObjectName(QStringLiteral("MSDocxExporter"));
}

// Defined here, where QTextDocument is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
MSDocxExporter::~MSDocxExporter() = default;

void MSDocxExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    // The buffer is left as it was: Word saves the document under a file name.
    Q_UNUSED(buffer)
    Q_UNUSED(fileName)
    Q_UNUSED(document)
}

QStringList MSDocxExporter::extraFiles(const QString &fileName, Document::DocumentObj *document)
{
    Q_UNUSED(fileName)
    return linkedFiles(document, layer(), true, false);
}

// Call this right before the step whose error is to be checked, or an older error would be taken
// for its own. The unique connection lets one object be watched many times without reporting
// twice. Objects watched earlier stay connected while they live, so their errors land in the same
// fields. A null object only clears them.
void MSDocxExporter::watchComErrors(AutomationObject *object)
{
    m_comErrorCode = 0;
    m_comErrorSource.clear();
    m_comErrorDescription.clear();
    m_comErrorHelp.clear();
    if (object)
        connect(object, &AutomationObject::exception, this, &MSDocxExporter::handleQAxBaseExecption,
                Qt::UniqueConnection);
}

// A later error replaces an earlier one, so the fields describe the last one reported since
// watchComErrors.
void MSDocxExporter::handleQAxBaseExecption(int code, const QString &source, const QString &description,
                                            const QString &help)
{
    m_comErrorCode = code;
    m_comErrorSource = source;
    m_comErrorDescription = description;
    m_comErrorHelp = help;
}

// Code 0 counts as no error and returns the text unchanged. The three values are filled in by one
// arg call, so a "%2" inside the text or the description is not taken for a placeholder.
QString MSDocxExporter::comErrorText(const QString &text) const
{
    if (m_comErrorCode == 0)
        return text;
    return tr("%1\nError source: '%2' Description '%3'").arg(text, m_comErrorSource, m_comErrorDescription);
}

// Does nothing until m_picturesNeeded is set, and nothing again once a path is there, so repeated
// calls share one folder.
void MSDocxExporter::makePictureFolder()
{
    if (!m_picturesNeeded || !m_pictureFolder.isEmpty())
        return;
    m_pictureFolder = OfficeTemporaryFolder::make();
}

// Skips null entries, ideas not shown in the text view of this layer and types outside the
// exported ones; the order of the rest is kept.
QList<Document::IdeaNode *> MSDocxExporter::exportedIdeas(const QVector<Document::IdeaNode *> &inTextOrder) const
{
    // The shown trees come in text order already.
    QList<Document::IdeaNode *> ideas;
    const int ideaLayer = layer();
    for (Document::IdeaNode *idea : inTextOrder) {
        if (idea && idea->showInTextView(ideaLayer) && Document::Node::hasType(idea->nodeType(), WordConst::IdeaTypeBits))
            ideas.append(idea);
    }
    return ideas;
}

// The returned reference is to the member itself, so the next call overwrites it: pass it straight
// to a call and don't hold on to it. If something still shares the list, Qt detaches it before the
// assignment.
const QVariantList &MSDocxExporter::oneArgument(const QVariant &value)
{
    if (m_oneArgument.size() == 1)
        m_oneArgument[0] = value;
    else
        m_oneArgument = QVariantList{value};
    return m_oneArgument;
}

// 0 turns the switches off and -1, automation's value for true, turns them on. m_document must be
// set.
void MSDocxExporter::setDocumentSwitches(int value)
{
    for (const char *call : {Sig::SetShowSpellingErrors, Sig::SetShowGrammaticalErrors, Sig::SetTrackMoves,
                             Sig::SetTrackRevisions, Sig::SetUserControl})
        m_document->dynamicCall(call, {value});
}

void MSDocxExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    // A missing document or a layer it does not have ends the export silently, with no file and no
    // exception.
    if (!document || !document->isValidLayer(layer()))
        return;
    log(3, tr("Saving as \"%1\"").arg(fileName));
    emit logStart();
    emit logStepTitle(tr("Microsoft DOCX File Exporter"));
    emit logMessage(tr("Creating file %1").arg(fileName));
    emit logMessage(tr("Launching Microsoft Word..."));

    std::unique_ptr<AutomationObject> word = Office::AutomationFactory::create(QLatin1String(Sig::WordApplication));
    if (!word)
        throw Util::Exception(
            tr("Failed to launch Microsoft Word to convert '%1'.<br>Is Microsoft Word installed?").arg(fileName));
    watchComErrors(word.get());
    // Borrowed from the local unique_ptr, so it has to be null again before this method is left.
    m_word = word.get();
    m_document = nullptr;
    // These pointers belong to the application object of the previous export and would dangle if
    // they were kept for this one.
    m_fieldsToUpdate.clear();
    m_citedReferences.clear();
    m_pictureFolder.clear();
    m_picturesNeeded = false;
    m_richTextWork.reset();
    m_htmlRunReader.reset();
    m_encodedPictures.clear();
    // The pictures handed to Word go with the export, also when it fails.
    FolderRemover removePictures(m_pictureFolder);
    try {
        buildDocument(fileName, document);
    } catch (const Util::Exception &error) {
        // The failure may have come before the document was added, so it can still be null here.
        if (m_document)
            m_document->dynamicCall(Sig::Close, {0, 0, 0});
        if (m_word)
            m_word->dynamicCall(Sig::Quit);
        m_document = nullptr;
        m_word = nullptr;
        m_fieldsToUpdate.clear();
        // Word has been told to quit by now; the remover then deletes the picture folder as the
        // exception leaves.
        throw Util::Exception(error, tr("Failed to write file '%1'.").arg(fileName));
    }
    m_word->dynamicCall(Sig::Quit);
    // Removed only after Word has quit. Clearing the path tells the remover that there is nothing
    // left to do.
    if (!m_pictureFolder.isEmpty()) {
        Util::removeFolder(m_pictureFolder);
        m_pictureFolder.clear();
    }
    m_richTextWork.reset();
    m_htmlRunReader.reset();
    m_encodedPictures.clear();
    emit logMessage(tr("Done."));
    emit logDone();
    // The automation objects go with the application object.
    m_document = nullptr;
    m_word = nullptr;
    m_fieldsToUpdate.clear();
}

// Reports failure by throwing Util::Exception and leaves closing and quitting to exportToFile, so
// new steps need no cleanup of Word here.
void MSDocxExporter::buildDocument(const QString &fileName, Document::DocumentObj *document)
{
    const int ideaLayer = layer();
    emit logMessage(tr("Analysing document..."));
    AutomationObject *options = m_word->querySubObject(Sig::Options);
    if (!options)
        throw Util::Exception(tr("Failed to access Options object."));
    options->dynamicCall(Sig::SetSaveInterval, {0});
    m_word->dynamicCall(Sig::SetScreenUpdating, {0});
    // With alerts off, Word does not stop at a message box during the unattended run.
    m_word->dynamicCall(Sig::SetDisplayAlerts, {0});
    delete options;

    emit logMessage(tr("Preparing document for export..."));
    // The map does not change while it is written: each heading number is worked out once.
    const Document::IdeaNode::HeadingIdBatch headingNumbers;
    // Every idea is read from the map as it is written, so the text view's assembled text,
    // which costs a heading and a body of HTML per idea, is not made.
    const QList<Document::IdeaNode *> ideas = exportedIdeas(document->textOrder(ideaLayer));
    // Has to run before makePictureFolder, which reads the flag. One image idea is enough.
    for (Document::IdeaNode *idea : ideas) {
        if (Document::Node::hasType(idea->nodeType(), WordConst::ImageIdeaTypeBits))
            m_picturesNeeded = true;
    }
    makePictureFolder();

    emit logMessage(tr("Making Word document..."));
    std::unique_ptr<AutomationObject> documents(m_word->querySubObject(Sig::Documents));
    if (!documents)
        throw Util::Exception(tr("Failed to access Documents object."));
    watchComErrors(documents.get());
    const QString nativeName = QDir::toNativeSeparators(fileName);
    // An object coming back means that Word already has a document of this name open. For a new
    // name nothing comes back, and an error reported by the lookup is not treated as a failure.
    if (AutomationObject *open = documents->querySubObject(Sig::ItemVariant, {nativeName})) {
        delete open;
        throw Util::Exception(tr("File is currently open (probably in Word, please close it first)."));
    }
    m_document = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    if (!m_document)
        throw Util::Exception(tr("Failed to add Document object."));
    // The document lives as long as the application object, not the collection.
    m_document->setParent(m_word);
    setDocumentSwitches(0);

    m_crossReferenceKeys.clear();
    m_crossReferenceKeyOf.clear();
    m_headings.clear();
    m_headings.reserve(ideas.size());
    // Ordinals index Word's list of headings, so the count restarts at 0 with each new document.
    m_headingCount = 0;

    emit logMessage(tr("Extracting Bibliographic References..."));
    const BibRefLib::BibUtils::FieldType tagField = 2;
    m_referenceIdeaIds.clear();
    document->collectBibRefsAndReferenceIdeas(ideaLayer, nullptr, &m_referenceIdeaIds);
    // Word lists every source of the document: only those the text cites go in, as the
    // document's own text lists them.
    QList<CitedReference> references = document->citedBibRefs(ideaLayer);
    for (CitedReference &record : references) {
        // A reference without a tag gets its short one, so that a citation has a tag to name it
        // by.
        if (!record.second.hasField(tagField))
            record.second.setFieldFromText(tagField, record.second.shortTag(), true);
        m_citedReferences.append(record);
    }
    // Word renders the citations and the list itself, in the style the document names.
    const Document::DocumentSettings *settings = document->existingDocumentSettings();
    const Document::BibStyle *bibStyle = settings ? settings->bibStyle() : nullptr;
    // Numbered is the fallback, also when the document has no settings or no bibliography style.
    m_bibliographyStyle = QLatin1String(bibStyle && bibStyle->refStyle() == WordConst::AuthorYearRefStyle
                                            ? WordConst::AuthorYearBibliographyStyle
                                            : WordConst::NumberedBibliographyStyle);
    // The sources go in before the ideas, whose citation fields refer to them by tag.
    exportBibliographySources();

    emit logMessage(tr("Exporting Ideas..."));
    emit logTotalSteps(ideas.size());
    int step = 0;
    const QString adding = tr("Adding \"%1\"");
    for (Document::IdeaNode *idea : ideas) {
        emit logProgress(++step);
        emit logMessage(adding.arg(idea->title()));
        writeIdea(document, idea);
    }

    emit logHideProgress();
    // Waits until all ideas are written, because a link may point to an idea further down.
    resolveCrossReferences(document);

    emit logMessage(tr("Updating document references..."));
    // Updated after the keys have been replaced, since that changes the length of the text and can
    // move headings to other pages.
    for (AutomationObject *field : qAsConst(m_fieldsToUpdate))
        field->dynamicCall(Sig::Update);

    setDocumentSwitches(-1);
    emit logMessage(tr("Saving..."));
    // A save that fails is an export that failed, not one to report as done.
    watchComErrors(m_document);
    m_document->dynamicCall(Sig::SaveAs, {nativeName, 12});
    // The call itself does not throw; a failure shows only in the code that the signal handler
    // stored.
    if (m_comErrorCode != 0)
        throw Util::Exception(comErrorText(tr("Word could not save the document.")), m_comErrorCode);
    m_document->dynamicCall(Sig::Close, {0, 0, 0});
}

} // namespace Persistence
} // namespace Orvan
