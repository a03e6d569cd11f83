#pragma once

#include "core/FileStamp.h"
#include "core/VersionId.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUuid>

namespace Orvan {
namespace DocLib {

class DocumentManagerDocIF;

// The framework's view of a document, whatever it contains: identity, file name and
// caption, the metadata kept on the file's top element, the dirty flag, a lock one
// feature at a time may hold, a content version, the autosave timer and the counts of
// the windows and views holding it. Created without a QObject parent; its holders
// (DocContainer) decide when it goes.
class Doc : public QObject
{
    Q_OBJECT
public:
    explicit Doc(QObject *container);
    ~Doc() override;

    virtual bool isEmpty() const;
    virtual bool isDirty() const;
    virtual QString fileName() const;
    // The folder part of the file name.
    virtual QString filePath() const;
    virtual QString autoSaveFileName() const;
    virtual Orvan::Util::VersionId autoSavedVersion() const;
    virtual void setAutoSavedVersion(const Orvan::Util::VersionId &version);
    virtual QString caption() const;
    // The name a published file gives the document: its title, else the caption's name
    // without folder or suffix; never the path of the file on this computer.
    QString publishedName() const;
    virtual void setAutoSaveFileName(const QString &fileName);
    virtual bool autoSaveEnabled() const;
    // Does not restart the timer.
    virtual void setAutoSaveEnabled(bool enabled);
    virtual QDateTime lastAutoSaveTime() const;
    // The document's file as this program last read or wrote it: a save looks at it to tell
    // whether another program changed the file since. Invalid when it was neither.
    const Orvan::Util::FileStamp &fileStamp() const { return m_fileStamp; }
    void setFileStamp(const Orvan::Util::FileStamp &stamp) { m_fileStamp = stamp; }
    virtual QString title() const;
    virtual void setTitle(const QString &title);
    virtual QString notes() const;
    virtual void setNotes(const QString &notes);
    virtual QStringList tags() const;
    virtual void setTags(const QStringList &tags);
    virtual QString author() const;
    virtual void setAuthor(const QString &author);
    // The persistent locked flag stored in the file; unrelated to lock().
    virtual bool isLocked() const;
    virtual void setLocked(bool locked);
    virtual bool flag() const;
    virtual void setFlag(bool flag);
    virtual QString encoding() const;
    virtual void setEncoding(const QString &encoding);

    virtual int ideaCount() const = 0;
    virtual int shapeCount() const = 0;
    virtual int imageCount() const = 0;
    virtual int imageBytes() const = 0;
    virtual QString suggestedFileName() const = 0;
    virtual bool canAutoSave() const = 0;
    // Asks the document manager for an autosave copy when the content changed since
    // the last one.
    virtual void autoSave();

    Orvan::Util::VersionId version() const { return m_version; }
    // Also taken as the autosaved version, so a freshly read document is not
    // autosaved before it changes.
    void setVersion(const Orvan::Util::VersionId &version);
    void resetVersion();
    void bumpMajorVersion();
    void bumpMinorVersion();
    void bumpPatchVersion();
    void dropMajorVersion();
    void dropMinorVersion();
    void dropPatchVersion();

    void addContainerRef(int key);
    void releaseContainerRef(int key);
    int containerRefCount(int key) const;
    int totalContainerRefs() const;

    // Takes the lock for the named holder; false while anyone holds it.
    bool lock(const QString &holder);
    // Releases the lock; false unless holder is the one holding it.
    bool unlock(const QString &holder);
    // Null while the document is unlocked.
    QString lockHolder() const { return m_lockHolder; }

    QObject *container() const { return m_container.data(); }
    void setContainer(QObject *container);

    QUuid id() const { return m_id; }
    int registryIndex() const { return m_registryIndex; }

    bool needsSaveAs() const { return m_needsSaveAs; }
    void setNeedsSaveAs(bool on) { m_needsSaveAs = on; }
    bool noSavePrompt() const { return m_noSavePrompt; }
    void setNoSavePrompt(bool on) { m_noSavePrompt = on; }

    // The autosave timer's current interval in ms, or -1 while it is stopped.
    int autoSaveTimerInterval() const;

signals:
    void fileNameChanged(const QString &fileName);
    void dirtyChanged(bool dirty);
    void captionChanged(const QString &caption);
    void lockChanged(bool locked);

public slots:
    virtual void setFileName(const QString &fileName);
    virtual void setCaption(const QString &caption);
    virtual void setIsDirty(bool dirty);
    virtual void setDirty();
    virtual void setClean();
    // Makes every part of the document take over what its editors still hold.
    virtual void setSafe() = 0;
    // Removes resources that nothing in the document uses.
    virtual void cleanUp() = 0;
    void callAutoSave();
    void checkAutoSaveTimer();
    void variableChanged(const QString &name);

private:
    DocumentManagerDocIF *documentManager() const;

    QPointer<QObject> m_container;
    QMap<int, int> m_holders;
    QString m_lockHolder;
    QUuid m_id;
    Orvan::Util::VersionId m_version;
    QString m_fileName;
    bool m_dirty = false;
    QString m_title;
    QString m_notes;
    QStringList m_tags;
    QString m_author;
    bool m_locked = false;
    QString m_caption;
    bool m_needsSaveAs = false;
    bool m_noSavePrompt = false;
    int m_registryIndex = -1;
    bool m_flag = false;
    QString m_encoding;
    QTimer m_autoSaveTimer;
    QString m_autoSaveFileName;
    Orvan::Util::VersionId m_autoSavedVersion;
    QDateTime m_lastAutoSaveTime;
    bool m_autoSaveEnabled = true;
    Orvan::Util::FileStamp m_fileStamp;
};

} // namespace DocLib
} // namespace Orvan
