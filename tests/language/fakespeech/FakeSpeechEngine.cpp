/*
 * Stands in for a speech service in tests: calls are written to public lists, and the state moves
 * only through setState(), which signals real changes. Speaking lasts until stop(), pause(),
 * finishUtterance() or fail() is called, since no timer or sound ends it. The constructor
 * registers each engine in two function-level statics, through which a test reaches an engine that
 * Qt's speech module made for it. A separate function swaps the library paths for a folder of
 * links without the speech plug-ins.
 */
#include "tests/language/fakespeech/FakeSpeechEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTextToSpeechPlugin>
#include <QtPlugin>

namespace TestSupport {

namespace {

// The QPointer turns null when its engine is destroyed, so last() then gives null, even if an
// older engine still lives.
QPointer<FakeSpeechEngine> &lastEngine()
{
    static QPointer<FakeSpeechEngine> engine;
    return engine;
}

int &engineCount()
{
    static int count = 0;
    return count;
}

} // namespace

FakeSpeechEngine::FakeSpeechEngine(bool broken, QObject *parent)
    : QTextToSpeechEngine(parent)
    , m_broken(broken)
    , m_state(broken ? QTextToSpeech::BackendError : QTextToSpeech::Ready)
    , m_locale(QStringLiteral("en_GB"))
{
    // The list depends on m_broken and m_locale, both set by the initialisers above; for en_GB the
    // first voice is Anna.
    if (!broken)
        m_voice = availableVoices().value(0);
    lastEngine() = this;
    // Counts constructions and is not lowered on destruction, so a test can tell a new engine from
    // a reused one.
    ++engineCount();
}

FakeSpeechEngine::~FakeSpeechEngine() = default;

FakeSpeechEngine *FakeSpeechEngine::last()
{
    return lastEngine().data();
}

int FakeSpeechEngine::madeCount()
{
    return engineCount();
}

QVector<QLocale> FakeSpeechEngine::availableLocales() const
{
    if (m_broken)
        return {};
    return {QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("fr_FR"))};
}

QVector<QVoice> FakeSpeechEngine::availableVoices() const
{
    if (m_broken)
        return {};
    if (m_locale.language() == QLocale::German)
        return {createVoice(QStringLiteral("Clara"), QVoice::Female, QVoice::Adult, 3)};
    return {createVoice(QStringLiteral("Anna"), QVoice::Female, QVoice::Adult, 1),
            createVoice(QStringLiteral("Bert"), QVoice::Male, QVoice::Senior, 2)};
}

void FakeSpeechEngine::setState(QTextToSpeech::State state)
{
    // Setting the same state again emits nothing: a second say() while speaking is recorded but
    // sends no signal.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void FakeSpeechEngine::say(const QString &text)
{
    // Recorded before the broken check, so a broken engine lists the attempt in calls while said
    // stays empty.
    calls.append(QStringLiteral("say:") + text);
    if (m_broken)
        return;
    said.append(text);
    setState(QTextToSpeech::Speaking);
}

void FakeSpeechEngine::stop()
{
    calls.append(QStringLiteral("stop"));
    if (!m_broken)
        setState(QTextToSpeech::Ready);
}

void FakeSpeechEngine::pause()
{
    calls.append(QStringLiteral("pause"));
    if (m_state == QTextToSpeech::Speaking)
        setState(QTextToSpeech::Paused);
}

void FakeSpeechEngine::resume()
{
    calls.append(QStringLiteral("resume"));
    if (m_state == QTextToSpeech::Paused)
        setState(QTextToSpeech::Speaking);
}

bool FakeSpeechEngine::setRate(double rate)
{
    m_rate = rate;
    return true;
}

bool FakeSpeechEngine::setPitch(double pitch)
{
    m_pitch = pitch;
    return true;
}

bool FakeSpeechEngine::setLocale(const QLocale &locale)
{
    // A broken engine offers no locales, so it refuses every one here.
    if (!availableLocales().contains(locale))
        return false;
    m_locale = locale;
    // Must follow the change of m_locale, which availableVoices() reads: de_DE gives Clara, fr_FR
    // gives Anna. A voice chosen earlier is dropped.
    m_voice = availableVoices().value(0);
    return true;
}

bool FakeSpeechEngine::setVolume(double volume)
{
    m_volume = volume;
    return true;
}

bool FakeSpeechEngine::setVoice(const QVoice &voice)
{
    m_voice = voice;
    return true;
}

void FakeSpeechEngine::finishUtterance()
{
    setState(QTextToSpeech::Ready);
}

void FakeSpeechEngine::fail()
{
    setState(QTextToSpeech::BackendError);
}

void hideInstalledSpeechEngines()
{
    // Qt looks for plug-ins in the "<kind>" folders of its library paths: a folder with every
    // kind but the speech engines stands in for them.
    static QTemporaryDir folder;
    // A second run would read the library paths already replaced below, so the work is done once
    // per process.
    static bool done = false;
    if (done || !folder.isValid())
        return;
    done = true;
    QStringList sources = QCoreApplication::libraryPaths();
    sources.append(QLibraryInfo::location(QLibraryInfo::PluginsPath));
    for (const QString &source : qAsConst(sources)) {
        const QDir dir(source);
        for (const QString &kind : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString link = folder.filePath(kind);
            // The first source holding a kind wins; a folder listed twice adds nothing new.
            if (kind != QLatin1String("texttospeech") && !QFile::exists(link))
                QFile::link(dir.filePath(kind), link);
        }
    }
    // Replaces the whole list, so the links must exist by now. The static folder keeps them until
    // the program ends.
    QCoreApplication::setLibraryPaths({folder.path()});
}

// The plug-ins themselves: Qt's speech module finds them among the program's static plug-ins.
class FakeSpeechPlugin : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/5.0" FILE "fake.json")
    Q_INTERFACES(QTextToSpeechPlugin)
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent, QString *) const override
    {
        return new FakeSpeechEngine(false, parent);
    }
};

} // namespace TestSupport

#include "FakeSpeechEngine.moc"
