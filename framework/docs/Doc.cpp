/*
 * Keeps a document's metadata, lock and version, and drives its autosave. The timer calls
 * callAutoSave, and autoSave turns to the document manager reached through the container. Whether
 * a copy is due depends on m_version being ahead of m_autoSavedVersion, not on the dirty flag.
 * Taking or releasing the lock is reported to that same manager, which is why a change of
 * container takes the lock again. A document enters the registry when constructed and leaves it
 * when destroyed.
 */
#include "framework/docs/Doc.h"

#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/docs/DocRegistrySingleton.h"
#include "framework/docs/DocumentManagerDocIF.h"

#include <QFileInfo>

#include <limits>

namespace Orvan {
namespace DocLib {

using Orvan::Util::VersionId;

namespace {

// These must equal the names AppEnv sends with variableChanged, or a changed option would not
// reach the timer.
const QLatin1String autoSaveFilesName("autosavefiles");
const QLatin1String autoSaveIntervalName("autosaveintervalsecs");

bool autoSaveFilesOption()
{
    return OrvanBase::AppEnv::instance()->autoSaveFiles();
}

int autoSaveIntervalSecsOption()
{
    return OrvanBase::AppEnv::instance()->autoSaveIntervalSecs();
}

} // namespace

Doc::Doc(QObject *container)
    : QObject(nullptr)
    , m_container(container)
    , m_id(QUuid::createUuid())
    , m_version(0, 0, 0)
    , m_autoSavedVersion(0, 0, 0)
{
    m_registryIndex = DocRegistrySingleton::instance()->registerDoc(this);
    connect(OrvanBase::AppEnv::instance(), QOverload<const QString &>::of(&OrvanBase::AppEnv::variableChanged),
            this, &Doc::variableChanged);
    m_autoSaveTimer.setSingleShot(false);
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &Doc::callAutoSave);
    // During construction the virtual autoSaveEnabled resolves to Doc's own version; a subclass
    // override is first asked at a later check.
    checkAutoSaveTimer();
}

Doc::~Doc()
{
    // The registry may already be gone at exit; its slots hold weak pointers anyway.
    if (DocRegistrySingleton *registry = DocRegistrySingleton::existingInstance())
        registry->unregisterDoc(this);
}

bool Doc::isEmpty() const
{
    // Judged by the version, not the content: 0.0.5 still counts as empty, 0.1.0 does not.
    return m_version.major() == 0 && m_version.minor() == 0;
}

bool Doc::isDirty() const
{
    return m_dirty;
}

QString Doc::fileName() const
{
    return m_fileName;
}

QString Doc::filePath() const
{
    return QFileInfo(m_fileName).path();
}

QString Doc::autoSaveFileName() const
{
    return m_autoSaveFileName;
}

VersionId Doc::autoSavedVersion() const
{
    return m_autoSavedVersion;
}

void Doc::setAutoSavedVersion(const VersionId &version)
{
    m_autoSavedVersion = version;
}

QString Doc::caption() const
{
    return m_caption;
}

QString Doc::publishedName() const
{
    const QString named = title().trimmed();
    if (!named.isEmpty())
        return named;
    // A caption is the file's path once the document has one, on any system's separators.
    QString name = caption();
    // QFileInfo splits at backslashes only on Windows, so they are converted first:
    // "C:\plans\a.b.txt" gives "a.b" everywhere, as only the last suffix is cut.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(name).completeBaseName();
}

void Doc::setAutoSaveFileName(const QString &fileName)
{
    m_autoSaveFileName = fileName;
}

bool Doc::autoSaveEnabled() const
{
    return m_autoSaveEnabled;
}

void Doc::setAutoSaveEnabled(bool enabled)
{
    m_autoSaveEnabled = enabled;
}

QDateTime Doc::lastAutoSaveTime() const
{
    return m_lastAutoSaveTime;
}

QString Doc::title() const
{
    return m_title;
}

void Doc::setTitle(const QString &title)
{
    if (m_title != title)
        m_title = title;
}

QString Doc::notes() const
{
    return m_notes;
}

void Doc::setNotes(const QString &notes)
{
    if (m_notes == notes)
        return;
    m_notes = notes;
    setDirty();
}

QStringList Doc::tags() const
{
    return m_tags;
}

void Doc::setTags(const QStringList &tags)
{
    if (m_tags == tags)
        return;
    m_tags = tags;
    setDirty();
}

QString Doc::author() const
{
    return m_author;
}

void Doc::setAuthor(const QString &author)
{
    if (m_author == author)
        return;
    m_author = author;
    setDirty();
}

bool Doc::isLocked() const
{
    return m_locked;
}

void Doc::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    setDirty();
}

bool Doc::flag() const
{
    return m_flag;
}

void Doc::setFlag(bool flag)
{
    m_flag = flag;
}

QString Doc::encoding() const
{
    return m_encoding;
}

void Doc::setEncoding(const QString &encoding)
{
    m_encoding = encoding;
}

void Doc::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged(m_fileName);
}

void Doc::setCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    emit captionChanged(m_caption);
}

void Doc::setIsDirty(bool dirty)
{
    // Repeated calls stay silent, so dirtyChanged marks a real change of state.
    if (m_dirty == dirty)
        return;
    m_dirty = dirty;
    emit dirtyChanged(m_dirty);
}

void Doc::setDirty()
{
    setIsDirty(true);
}

void Doc::setClean()
{
    setIsDirty(false);
}

void Doc::setVersion(const VersionId &version)
{
    m_version = version;
    setAutoSavedVersion(version);
}

void Doc::resetVersion()
{
    m_version = VersionId(0, 0, 0);
}

void Doc::bumpMajorVersion()
{
    // Raising a part clears those below it: 1.4.2 becomes 2.0.0 here and 1.5.0 in
    // bumpMinorVersion.
    m_version = VersionId(m_version.major() + 1, 0, 0);
}

void Doc::bumpMinorVersion()
{
    m_version = VersionId(m_version.major(), m_version.minor() + 1, 0);
}

void Doc::bumpPatchVersion()
{
    m_version = VersionId(m_version.major(), m_version.minor(), m_version.patch() + 1);
}

void Doc::dropMajorVersion()
{
    // The major part stops at 0, but the lower parts are cleared either way: 2.3.1 becomes 1.0.0,
    // and 0.3.1 becomes 0.0.0.
    const int major = m_version.major() > 0 ? m_version.major() - 1 : m_version.major();
    m_version = VersionId(major, 0, 0);
}

void Doc::dropMinorVersion()
{
    // Same rule one level down: 2.3.1 becomes 2.2.0, and 2.0.4 becomes 2.0.0.
    const int minor = m_version.minor() > 0 ? m_version.minor() - 1 : m_version.minor();
    m_version = VersionId(m_version.major(), minor, 0);
}

void Doc::dropPatchVersion()
{
    const int patch = m_version.patch() > 0 ? m_version.patch() - 1 : m_version.patch();
    m_version = VersionId(m_version.major(), m_version.minor(), patch);
}

void Doc::addContainerRef(int key)
{
    ++m_holders[key];
}

void Doc::releaseContainerRef(int key)
{
    auto it = m_holders.find(key);
    // An unknown key is ignored. An entry that reaches 0 stays in the map, which the counts read
    // like a missing one.
    if (it != m_holders.end())
        --it.value();
}

int Doc::containerRefCount(int key) const
{
    return m_holders.value(key, 0);
}

int Doc::totalContainerRefs() const
{
    // Adds up the holders under all keys; DocContainer relies on 0 here to delete a document that
    // nobody holds.
    int total = 0;
    for (int count : m_holders)
        total += count;
    return total;
}

DocumentManagerDocIF *Doc::documentManager() const
{
    // The result is null when the container is gone or is not a Container, so callers check it.
    auto *container = qobject_cast<OrvanBase::Container *>(m_container.data());
    return container ? container->documentManagerDocIF() : nullptr;
}

bool Doc::lock(const QString &holder)
{
    // The lock does not nest: even its present holder gets false on a second call.
    if (!m_lockHolder.isNull())
        return false;
    m_lockHolder = holder;
    // A null holder name would read as "unlocked" afterwards.
    if (m_lockHolder.isNull())
        m_lockHolder = QLatin1String("");
    // The holder is already set here, so the manager and the receivers of lockChanged find the
    // document locked if they ask.
    if (DocumentManagerDocIF *manager = documentManager())
        manager->docLocked(m_lockHolder);
    emit lockChanged(true);
    return true;
}

bool Doc::unlock(const QString &holder)
{
    // QString compares a null and an empty text as equal: a free document stays free.
    if (holder.isNull() || m_lockHolder.isNull() || holder != m_lockHolder)
        return false;
    m_lockHolder = QString();
    if (DocumentManagerDocIF *manager = documentManager())
        manager->docUnlocked(m_lockHolder);
    emit lockChanged(false);
    return true;
}

void Doc::setContainer(QObject *container)
{
    // Without a container the lock and the timer stay as they are, and autoSave does nothing until
    // a new container is set.
    m_container = container;
    if (!container)
        return;
    if (!m_lockHolder.isNull()) {
        // Lock again so the new window's document manager hears of it.
        const QString holder = m_lockHolder;
        // lock refuses while a holder is set, so the field is cleared first. lockChanged(true)
        // goes out again although the holder is the same.
        m_lockHolder = QString();
        lock(holder);
    }
    checkAutoSaveTimer();
}

int Doc::autoSaveTimerInterval() const
{
    return m_autoSaveTimer.isActive() ? m_autoSaveTimer.interval() : -1;
}

void Doc::checkAutoSaveTimer()
{
    if (autoSaveEnabled() && autoSaveFilesOption()) {
        // Stopped first, so that an interval below one second leaves the timer off instead of
        // running at its old rate.
        if (m_autoSaveTimer.isActive())
            m_autoSaveTimer.stop();
        // Worked out in 64 bits and then capped: 3,000,000 seconds are 3,000,000,000 ms, more than
        // the 2,147,483,647 an int holds.
        const qint64 ms = qint64(autoSaveIntervalSecsOption()) * 1000;
        if (ms >= 1000)
            m_autoSaveTimer.start(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
    } else if (m_autoSaveTimer.isActive()) {
        m_autoSaveTimer.stop();
    }
}

void Doc::variableChanged(const QString &name)
{
    if (name == autoSaveFilesName || name == autoSaveIntervalName)
        checkAutoSaveTimer();
}

void Doc::callAutoSave()
{
    autoSave();
    // Set after each call, also when autoSave returned early.
    m_lastAutoSaveTime = QDateTime::currentDateTime();
}

void Doc::autoSave()
{
    if (!m_container || !autoSaveEnabled() || !autoSaveFilesOption())
        return;
    // setVersion(1.2.0) makes both versions equal, so nothing is due; bumpPatchVersion then gives
    // 1.2.1, and a copy is due.
    if (!(m_autoSavedVersion < m_version))
        return;
    DocumentManagerDocIF *manager = documentManager();
    // If the manager fails, the autosaved version stays behind and the next tick tries again.
    if (manager && manager->autoSave(this))
        setAutoSavedVersion(m_version);
    // Starts a full interval from now with the current options; the early returns above leave the
    // timer running as it was.
    checkAutoSaveTimer();
}

} // namespace DocLib
} // namespace Orvan
