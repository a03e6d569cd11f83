#pragma once

#include "core/Singleton.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

class QPicture;
class QPixmap;
class QRect;
class QWidget;

namespace Orvan {
namespace DocLib {
class Doc;
}
namespace Document {
class DocumentObj;
}
namespace DocWindowMan {
class DocWindow;
}
namespace Desktop {
class SnapshotTask;
}

namespace DocMan {

class ActiveDocWidgetProvider;
class OpenFileDialog;

// The process-wide document loader: every road from a file to a window passes here. It
// keeps the load queue that the command line and a second start's "open" message fill,
// creates new and template-based documents, carries the native suffixes for the rest of
// the program and the file-type filters of the save dialogs.
class DocumentManagerSingleton : public QObject, public Orvan::Util::Singleton
{
    Q_OBJECT
public:
    // Export types of the writers a save filter selects.
    enum ExportType {
        NoExport = 0,
        NativeDocument = 1,
        NativeUnicodeDocument = 2,
        NativeTemplate = 3,
        NativeBlankTemplate = 4,
        // Printed to a file by the print service rather than written by an exporter.
        PdfExport = 23
    };

    static DocumentManagerSingleton *instance();
    // The loader if it was created, without creating it.
    static DocumentManagerSingleton *existingInstance();
    ~DocumentManagerSingleton() override;

    void shutdown() override;

    QString documentSuffix() const { return m_documentSuffix; }
    QString templateSuffix() const { return m_templateSuffix; }
    void setDocumentSuffix(const QString &suffix) { m_documentSuffix = suffix; }
    void setTemplateSuffix(const QString &suffix) { m_templateSuffix = suffix; }
    QString documentFilePattern() const;
    QString templateFilePattern() const;
    QString autoSaveSuffix() const;
    QString autoSaveFilePattern() const;

    void setActiveDocWidgetProvider(ActiveDocWidgetProvider *provider) { m_provider = provider; }
    QWidget *activeDocWidget() const;

    // Connects logMessage to the window's onLogMessage(int,QString) once.
    void connectLogReceiver(QObject *window);
    void emitLogMessage(int level, const QString &text);

    int untitledCounter() const;
    int nextUntitledNumber();
    int documentCount() const;
    DocLib::Doc *documentAt(int index) const;
    bool isDocumentOpen(const QString &path) const;
    bool isDocumentOpenById(const QUuid &id) const;
    void addRecentFile(const QString &path);

    // The load queue; safe from any thread, each call holds the lock only for its own
    // list operation.
    void enqueueFile(const QString &path, bool append);
    int queuedFileCount() const;
    // A null string when the queue is empty.
    QString takeQueuedFile();

    // Opening. These throw Util::Exception to their caller; openDocumentInWindow shows
    // errors itself.
    Document::DocumentObj *openDocument(QWidget *parent, const QString &path, bool example);
    QString resolveLocalPath(const QString &path, QWidget *parent);
    bool openDocumentInWindow(QWidget *parent, DocWindowMan::DocWindow *window, const QString &path, bool example);
    // Shows the document in the window when that one holds an empty document, else in
    // a new window.
    void placeDocument(Document::DocumentObj *document, DocWindowMan::DocWindow *window, const QString &title,
                       DocWindowMan::DocWindow *reference);

    // Reading native files (DocumentManagerLoad.cpp).
    // A native file: an open document's window comes forward (null), a newer "~" copy
    // beside it is offered, a file of the examples folder opens as an untitled copy, and one
    // opened as an example (a phrase bank) must be saved elsewhere.
    Document::DocumentObj *openNativeFile(QWidget *parent, const QString &path, bool example);
    // Reads a native file into a document that exists, merging when asked.
    bool mergeNativeDocument(Document::DocumentObj *document, const QString &path, bool merge);
    // A null document name takes the file's own name, an empty one leaves the document
    // untitled; a restored document is dirty and remembers the file it came from as its
    // autosave copy. Throws Util::Exception when the file cannot be read.
    Document::DocumentObj *loadDocument(const QString &path, const QString &documentName, bool addToRecent,
                                        bool restored, bool saveAsRequired, bool noSavePrompt);
    bool readTemplateInto(const QString &path, const QString &caption, Document::DocumentObj *document);
    // A new untitled document from the template; null when the file cannot be read.
    Document::DocumentObj *newDocumentFromTemplateFile(const QString &path);
    // A new untitled copy of a shipped example; throws Util::Exception when it cannot be read.
    Document::DocumentObj *newDocumentFromExample(const QString &path);

    // Start-up documents and the open dialog (DocumentManagerStartup.cpp).
    void openStartupDocuments();
    void loadStartupOrMakeEmptyDoc();
    // The first native document of the getting-started folder, or an empty text.
    QString startupFilePath() const;
    // An autosave copy that a start offers back: work the person had not saved when the
    // program last ended.
    struct RecoverableCopy
    {
        QString copy;
        // The copy's document, empty for an untitled one.
        QString document;
        QDateTime time;
    };
    // The copies to offer now, newest first: every untitled document's copy in the documents
    // folder and in the program's own folder whose document is not open, and every listed copy
    // of a document that is neither open nor queued and was not saved after the copy.
    QList<RecoverableCopy> findRecoverableCopies() const;
    // The copies last offered.
    QList<RecoverableCopy> offeredAutoSaveCopies() const { return m_offeredCopies; }
    // The document's title or its first idea's, from the head of a copy; empty when none.
    static QString autoSaveCopyFirstWords(const QString &copy);
    // Opens the open dialog window-modally on a page (0 recent files, 1 templates,
    // 2 examples, 3 phrase banks) and returns at once; the choice is acted on when the
    // dialog finishes. Always false.
    bool runOpenDialog(QWidget *parent, DocWindowMan::DocWindow *window, int page);
    // The dialog's place over a window: the middle eight tenths of its frame.
    static QRect openDialogGeometry(const QRect &frame);

    // New documents.
    Document::DocumentObj *newDocument(QObject *parent);
    Document::DocumentObj *newEmptyDocument();
    bool newEmptyDocWindow(QWidget *parent);
    // Asks for a template file in the templates folder and makes a new untitled document
    // from it; null when none was chosen. Throws Util::Exception when the file cannot be read.
    Document::DocumentObj *chooseTemplate(QWidget *parent);
    // Chooses a template and shows its document in place of the window's empty one, else in
    // a new window; errors are shown here. False when nothing was shown.
    bool newDocFromTemplate(QWidget *parent, DocWindowMan::DocWindow *window);
    QString userBlankTemplatePath() const;
    QString programBlankTemplatePath() const;

    // Saving. Each answers whether the document was written; errors are shown here,
    // except from writeDocument, which throws Util::Exception.
    bool saveDocument(DocWindowMan::DocWindow *window);
    bool saveDocumentAs(DocWindowMan::DocWindow *window, const QString &suggestedName);
    bool saveDocumentToFile(DocWindowMan::DocWindow *window, const QString &path, const QString &filter);
    bool saveDocumentAsType(DocWindowMan::DocWindow *window, int exportType, const QString &path,
                            bool overwriteWithoutAsking);
    bool writeDocument(Document::DocumentObj *document, int reserved, int exportType, const QString &path,
                       bool overwriteWithoutAsking, const QPicture &picture, const QPixmap &pixmap,
                       const QString &imageMap);
    bool saveDocumentAsTemplate(DocWindowMan::DocWindow *window, const QString &suggestedName);
    bool saveSettingsAsBlankTemplate(DocWindowMan::DocWindow *window);
    // Importing. The type is the importer type number; 0 when no reader takes the file.
    int detectFileType(QWidget *parent, const QString &path);
    // These throw Util::Exception when the importer fails.
    Document::DocumentObj *importAsNewDocument(const QString &path, int type);
    bool importIntoDocument(Document::DocumentObj *document, QWidget *parent, const QString &path, bool merge);
    bool importForeignIntoDocument(Document::DocumentObj *document, const QString &path, int type, bool merge);
    // Asks for a file in the folder and opens it, or imports it into the target document.
    void openWithFileDialog(QWidget *parent, DocWindowMan::DocWindow *window, const QString &folder, bool example,
                            Document::DocumentObj *importTarget);
    // Opens the chosen file or web address for the window, or imports it into the target;
    // false when nothing was opened. Throws Util::Exception.
    bool openSelectedFile(DocWindowMan::DocWindow *window, const QString &chosen, bool example,
                          Document::DocumentObj *importTarget);
    // Autosave copies (DocumentManagerAutosave.cpp). Writes the document's copy in the
    // native format beside it (its name and "~", an unnamed document's named by its
    // identity in the user documents folder) or, in folder mode, a time-stamped copy in
    // its autosave folder; the document itself is left as it was. Reports by log lines.
    // Where its own place cannot take a copy, the copy goes to the program's folder
    // (autoSaveFallbackFolder). The copy is written before this returns.
    bool autoSaveDocument(DocLib::Doc *document);
    // The same, written in a snapshot of the program taken now, so that the window goes on at
    // once: true when the copy is under way (or, where no snapshot can be taken, written); the
    // outcome is logged when the copy is on disk. False while the document's last copy is
    // still being written.
    bool startAutoSave(DocLib::Doc *document);
    bool isAutoSaving(const DocLib::Doc *document) const;
    // Lets a copy under way land before its document is saved or copied again.
    void waitForAutoSave(const DocLib::Doc *document);
    // The program's own folder for copies, where an untitled document's copy goes when the
    // documents folder cannot be made and any copy that its own place cannot take.
    static QString autoSaveFallbackFolder();
    // The documents folder, made when it was missing, where untitled documents' copies go;
    // empty when it cannot be made.
    static QString unnamedAutoSaveFolder();
    // The copy's name in folder mode: folder/base-2021-05-03_14-22-05.suffix.
    static QString timeStampedAutoSaveName(const QString &folder, const QString &fileName, const QDateTime &time);

    // The open dialog's filter: every readable format, then all files.
    QString readableDocumentsFilter() const;

    // File-type filters of the save dialogs.
    QStringList saveFileFilters(bool includeDocuments, bool includeTemplates) const;
    QString suffixForSaveFilter(const QString &filter) const;
    int exportTypeForFilter(const QString &filter) const;
    int exportTypeForTemplateFilter(const QString &filter) const;
    // The suffix of a template filter's row; the program's template suffix for any other text.
    QString suffixForTemplateFilter(const QString &filter) const;
    // Whether a name with this suffix keeps its name when saved.
    static bool isKnownSaveSuffix(const QString &suffix);
    // The name an imported file's document takes, in the same folder: the file name's suffix,
    // when it is one of the importer's, is swapped for the native one; a name that still lacks
    // it has its last suffix replaced.
    static QString importedDocumentFileName(const QString &path, const QStringList &importerSuffixes,
                                            const QString &documentSuffix);
    // The first name in the folder that no readable file has: name, name(1), name(2)...
    static QString freeNumberedFileName(const QString &folder, const QString &fileName);

signals:
    void logMessage(int level, const QString &text);
    void finished();

public slots:
    void doRestoreUnnamedAutoSaveOrLoadStartupOrMakeNewEmptyDocThrow();
    void doRestoreUnnamedAutoSave();
    void askUserIfDeleteUnnamedAutoSave();
    void doDeleteUnnamedAutoSaveAndLoadStartupOrMakeEmptyDoc();
    void doLoadStartupOrMakeEmptyDoc();
    void askUserIfLoadGettingStartedPage();
    // The getting-started page from the active window's help commands; the open dialog only
    // when there are none.
    void showGettingStartedPage();
    void runInitialOpenFileDialog();
    // Throws when no empty document could be made.
    // The window of the new empty document.
    QWidget *newDocWindowFromEmptyDoc();
    void handleFilesMessage(const QString &message);
    void loadNextFile();
    // The empty window a start makes when none of the files it was to open opened.
    void showBlankWindowIfNoneOpened();
    // Whether the document is one the program made and the user wrote nothing in.
    static bool holdsNothingWritten(const DocLib::Doc *doc);

private slots:
    void onLogMessage(const QString &text, int level);
    void dontAskForGettingStartedPage();

private:
    DocumentManagerSingleton();
    // Reads a native document or template file into *document; throws on failure.
    void readNativeFile(const QString &file, Document::DocumentObj **document, bool templateMode, int readMode);
    void actOnOpenDialog(OpenFileDialog *dialog, DocWindowMan::DocWindow *window, int result);
    // What the writer of the type needs of the window's map, taken from its views.
    void gatherMapMaterial(DocWindowMan::DocWindow *window, int exportType, QPicture *picture, QPixmap *pixmap,
                           QString *imageMap) const;
    // The overwrite questions; false when the user declined or cancelled.
    bool confirmOverwrite(const QString &path, const QStringList &names, bool overwriteWithoutAsking);
    enum ChangedFileAnswer { ChangedFileOverwrite, ChangedFileSaveAs, ChangedFileCancel };
    // Asks what to do with the document's file that another program changed since.
    ChangedFileAnswer askAboutChangedFile(QWidget *parent, const QString &path);
    void armLoadTimer();
    bool isQueued(const QString &path) const;
    // Whether an open document was restored from the copy, or writes it.
    bool isOpenDocumentsCopy(const QString &copy) const;
    struct AutoSaveTarget;
    AutoSaveTarget autoSaveTarget(Document::DocumentObj *document);
    // The time-stamped copy's path in the autosave folder; empty (with the reason logged) when
    // that folder cannot be used.
    QString folderModeCopy(Document::DocumentObj *document);
    // Finds where the copy goes and lists it there; false (and said) when no place takes it.
    bool beginAutoSave(Document::DocumentObj *document, AutoSaveTarget *target);
    // Writes the copy in this process, before returning; true when it was written.
    bool writeAutoSaveHere(Document::DocumentObj *document, const AutoSaveTarget &target);
    // Records a written copy, or says that none was written; true when one was.
    bool finishAutoSave(Document::DocumentObj *document, const AutoSaveTarget &target, const QString &written,
                        const QString &error);
    // Shows the problem in the document's windows, with the details as its tip, or takes it
    // away when the text is empty.
    void showAutoSaveProblem(Document::DocumentObj *document, const QString &text, const QString &details);
    QString languageFolder() const;
    // Where the template question starts.
    QString templateStartFolder() const;
    // The user's templates folder (the program's when the user has none), on its language's
    // sub-folder when that exists.
    QString languageTemplatesFolder() const;

    static DocumentManagerSingleton *s_instance;

    QString m_documentSuffix = QStringLiteral("ovk");
    QString m_templateSuffix = QStringLiteral("ovt");
    ActiveDocWidgetProvider *m_provider = nullptr;
    QStringList m_loadQueue;
    mutable QMutex m_queueMutex;
    QList<RecoverableCopy> m_offeredCopies;
    QList<RecoverableCopy> m_pickedCopies;
    // The copies being written, one task each.
    QHash<const DocLib::Doc *, Desktop::SnapshotTask *> m_autoSaves;
    // Set while a start opens the files it was given before any window: when none of them
    // opens, an empty window is made so that the program still shows one.
    bool m_blankWindowIfNoneOpens = false;
    // Readings of foreign files under way: their progress dialog lets events through, and
    // the load queue waits for them rather than start another reading inside one.
    int m_importDepth = 0;
};

} // namespace DocMan
} // namespace Orvan
