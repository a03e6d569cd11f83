/*
 * Runs one whole export through PowerPoint: starts it, adds a presentation without a window, fills
 * it slide by slide and has PowerPoint save it under the target name. exportToFile owns the
 * application object and the life of the temporary folder; buildPresentation does the work in
 * between. m_temporaryFolder is shared with the slide code, which puts its pictures there. Text
 * must be assembled before the first slide, since slide bodies and notes are both read from it.
 * Failures travel as exceptions, and unwinding closes the presentation before the folder is
 * removed.
 */
#include "persistence/export/office/PowerPointExporter.h"

#include "core/Exception.h"
#include "core/FileUtils.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "persistence/export/office/OfficeTemporaryFolder.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QDir>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;

namespace {

// The node type bits every idea carries.
constexpr int PowerPointIdeaTypeBits = 0x309;
// Office's "no window" and font-embedding values, and PowerPoint's .pptx format.
constexpr int PresentationWithoutWindow = 0;
constexpr int SaveAsOpenXmlPresentation = 24;
constexpr int EmbedFontsMixed = -2;

// Ends the export's work in PowerPoint whichever way the export leaves: the presentation it
// added (which has no window) is closed, and PowerPoint quits when nothing else is open in it.
class PresentationCloser
{
public:
    // Takes references to the caller's pointers, so a presentation added after the closer was made
    // is still seen. Both variables must be declared before the closer and so outlive it.
    PresentationCloser(Office::AutomationObject *&presentations, Office::AutomationObject *&presentation)
        : m_presentations(presentations)
        , m_presentation(presentation)
    {
    }
    ~PresentationCloser()
    {
        // Still null when the export failed before its presentation was added; then there is
        // nothing of its own to close.
        if (m_presentation)
            m_presentation->dynamicCall(Sig::CloseNoArguments);
        // Counted after the close, so the export's own presentation is not among them. With two
        // others open the count is 2 and PowerPoint stays; with none it is 0 and PowerPoint quits.
        if (m_presentations && m_presentations->property(Sig::Count).toInt() == 0) {
            if (auto *application = qobject_cast<Office::AutomationObject *>(m_presentations->parent()))
                application->dynamicCall(Sig::Quit);
        }
    }
    // A copy would close the same presentation a second time.
    PresentationCloser(const PresentationCloser &) = delete;
    PresentationCloser &operator=(const PresentationCloser &) = delete;

private:
    Office::AutomationObject *&m_presentations;
    Office::AutomationObject *&m_presentation;
};

} // namespace

PowerPointExporter::PowerPointExporter(const QString &outputFolder)
    : DocExporter(outputFolder)
{
    setObjectName(QStringLiteral("PowerPointExporter"));
}

PowerPointExporter::~PowerPointExporter() = default;

// Leaves the buffer as it was: PowerPoint saves to a path, so the export goes through
// exportToFile.
void PowerPointExporter::exportToBuffer(QByteArray *buffer, const QString &fileName, Document::DocumentObj *document)
{
    Q_UNUSED(buffer)
    Q_UNUSED(fileName)
    Q_UNUSED(document)
}

QStringList PowerPointExporter::extraFiles(const QString &fileName, Document::DocumentObj *document)
{
    Q_UNUSED(fileName)
    Q_UNUSED(document)
    return QStringList();
}

void PowerPointExporter::exportToFile(const QString &fileName, Document::DocumentObj *document)
{
    // Returns without an error and without a file, before PowerPoint is started.
    if (!document || !document->isValidLayer(layer()))
        return;
    log(3, tr("Launching Microsoft PowerPoint..."));
    const std::unique_ptr<Object> application =
        Office::AutomationFactory::create(QLatin1String(Sig::PowerPointApplication));
    if (!application)
        throw Util::Exception(tr("Failed to launch Microsoft PowerPoint, is PowerPoint installed?"));
    // Forgets the folder of an earlier export. If making the new one throws, the name is still
    // empty and the handler below removes nothing.
    m_temporaryFolder.clear();
    try {
        buildPresentation(application.get(), fileName, document);
    } catch (const Util::Exception &error) {
        // The user's pictures waiting for PowerPoint go with a failed export too.
        if (!m_temporaryFolder.isEmpty())
            Util::removeFolder(m_temporaryFolder);
        // Wraps the first error, so the message names the target file and the cause is kept with
        // it.
        throw Util::Exception(error, tr("Failed to write file '%1'.").arg(fileName));
    }
    if (!m_temporaryFolder.isEmpty())
        Util::removeFolder(m_temporaryFolder);
}

void PowerPointExporter::makeTemporaryFolder()
{
    m_temporaryFolder = OfficeTemporaryFolder::make();
}

void PowerPointExporter::buildPresentation(Object *application, const QString &fileName,
                                           Document::DocumentObj *document)
{
    const int ideaLayer = layer();
    makeTemporaryFolder();
    // Has to come before the slides: textBodyPlain, read for bodies and notes, gives the assembled
    // text.
    document->assembleText(ideaLayer, 2);
    log(3, tr("Making PowerPoint presentation..."));

    Object *presentations = application->querySubObject(Sig::Presentations);
    if (!presentations)
        throw Util::Exception(tr("Failed to access Presentations object."));
    // Declared ahead of the closer, which holds a reference to it, and filled in further down.
    Object *presentation = nullptr;
    const PresentationCloser closer(presentations, presentation);
    const QString nativeName = QDir::toNativeSeparators(fileName);
    // Checked before adding anything. When this throws, the open presentation keeps the count
    // above 0, so the closer does not quit PowerPoint under the user.
    if (const std::unique_ptr<Object> open{presentations->querySubObject(Sig::ItemVariant, {nativeName})})
        throw Util::Exception(tr("File is currently open (probably in PowerPoint, please close it first)."));
    presentation = presentations->querySubObject(Sig::PresentationsAdd, {PresentationWithoutWindow});
    if (!presentation)
        throw Util::Exception(tr("Failed to add Presentation object."));
    {
        const std::unique_ptr<Object> pageSetup(presentation->querySubObject(Sig::PageSetup));
        if (!pageSetup)
            throw Util::Exception(tr("Failed to access PageSetup object."));
        const double height = pageSetup->property(Sig::SlideHeight).toDouble();
        const double width = pageSetup->property(Sig::SlideWidth).toDouble();
        m_slideSize = QSizeF(width, height);
    }
    // Declared after the closer and so released before it closes the presentation these slides
    // belong to.
    const std::unique_ptr<Object> slides(presentation->querySubObject(Sig::Slides));
    if (!slides)
        throw Util::Exception(tr("Failed to access Slides object."));

    for (Document::IdeaNode *central : Document::IdeaNode::centralIdeas(ideaLayer, document->documentNode())) {
        // Skips the whole tree of a central idea that the text view hides, not just its own slide.
        if (!central || !central->showInTextView(ideaLayer))
            continue;
        for (Document::DrawableNode *node : central->treeNodes(ideaLayer, false)) {
            // Link entries, and the central idea's empty up link, are passed over.
            if (!node || !Document::Node::hasType(node->nodeType(), PowerPointIdeaTypeBits)
                || !node->showInTextView(ideaLayer))
                continue;
            Document::IdeaNode *idea = Document::IdeaNode::dynamicCastFromNode(node);
            if (idea)
                addIdeaSlide(slides.get(), idea, notesOf(idea));
        }
    }

    // A save that fails is an export that failed, not one to report as saved.
    QString saveError;
    // A failed call is reported by the exception signal, so the description is caught here and
    // turned into an exception after the call.
    const QMetaObject::Connection watch =
        connect(presentation, &Object::exception, this,
                [&saveError](int, const QString &, const QString &description, const QString &) {
                    saveError = description;
                });
    presentation->dynamicCall(Sig::PresentationSaveAs, {nativeName, SaveAsOpenXmlPresentation, EmbedFontsMixed});
    // The lambda writes to the local saveError, while the closer still calls the presentation
    // after that string is gone; the connection must end first.
    disconnect(watch);
    if (!saveError.isEmpty())
        throw Util::Exception(tr("PowerPoint could not save the presentation: %1").arg(saveError));
}

// Joins the texts of ideas that get no slide of their own. A count of 1 means the subtree holds
// just the idea itself, so a hidden idea with ideas below it is left out.
QString PowerPointExporter::notesOf(Document::IdeaNode *idea) const
{
    const int ideaLayer = layer();
    QString notes;
    for (const Document::IdeaNode *below : idea->subtreeIdeas(ideaLayer, false)) {
        if (below && !below->showInTextView(ideaLayer) && below->subtreeIdeaCount(ideaLayer) == 1)
            notes += below->textBodyPlain();
    }
    // Pictures in those texts stand there as object characters; the notes carry no pictures.
    notes.remove(QChar(QChar::ObjectReplacementCharacter));
    return notes;
}

} // namespace Persistence
} // namespace Orvan
