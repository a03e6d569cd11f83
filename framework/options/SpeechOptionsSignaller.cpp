/*
 * Listens to the store's general change signal and re-emits changes of speech options as typed
 * signals. The changed name only selects the signal; the value is read back through the
 * container's getter, so receivers see what any caller of that getter would see. The container
 * must therefore stay alive as long as this object can receive changes.
 */
#include "framework/options/SpeechOptionsSignaller.h"

#include "framework/managers/MetaConnect.h"
#include "framework/options/SpeechSettingsContainer.h"

namespace Orvan {
namespace SpeechOptionsUI {

namespace {

// Must equal the group number that the store announces for speech options.
constexpr int SpeechOptionsGroup = 11;

} // namespace

SpeechOptionsSignaller::SpeechOptionsSignaller(const SpeechSettingsContainer *options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("speechoptionssignaller"));
    // The store is the settings store itself or an object relaying its signals, so the
    // signal is found by its signature rather than through one class.
    OrvanBase::connectByName(parent, "variableChanged(int,QString)", this, "handleVariableChanged(int,QString)");
}

SpeechOptionsSignaller::~SpeechOptionsSignaller() = default;

void SpeechOptionsSignaller::handleVariableChanged(int group, const QString &name)
{
    // The store announces other groups through the same signal, so the group is tested before the
    // name.
    if (group != SpeechOptionsGroup || !m_options)
        return;
    // The comparison is exact, including the mixed spelling of "speechengine" and
    // "speechLanguage". A name without a branch emits nothing. A stored volume of 7.0 goes out as
    // 1.0, because the getter clamps it.
    if (name == QLatin1String("speechEnabled"))
        emit speechEnabledChanged(m_options->speechEnabled());
    else if (name == QLatin1String("speechengine"))
        emit speechEngineChanged(m_options->speechEngine());
    else if (name == QLatin1String("speechLanguage"))
        emit speechLanguageChanged(m_options->speechLanguage());
    else if (name == QLatin1String("speechvoice"))
        emit speechVoiceChanged(m_options->speechVoice());
    else if (name == QLatin1String("speechVolume"))
        emit speechVolumeChanged(m_options->speechVolume());
    else if (name == QLatin1String("speechPitch"))
        emit speechPitchChanged(m_options->speechPitch());
    else if (name == QLatin1String("speechRate"))
        emit speechRateChanged(m_options->speechRate());
}

} // namespace SpeechOptionsUI
} // namespace Orvan
