/*
 * Gives typed access to the speech options on top of the shared store and table. The constructor
 * registers the defaults, after which getters convert the stored value and setters write only a
 * difference. Volume goes its own way, being clamped on both reading and writing. Change signals
 * come from a separate object that is made on demand, belongs to the store's object and points
 * back to this container, which ties their lifetimes together.
 */
#include "framework/options/SpeechSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefCatalogue.h"
#include "core/VariableDefs.h"
#include "framework/options/SpeechOptionsSignaller.h"

#include <QObject>
#include <QVariant>

#include <algorithm>

namespace Orvan {
namespace SpeechOptionsUI {

namespace {

namespace S = Orvan::Util::VariableDefs::SpeechOptions;

// Each text is parsed by the type of its definition when it is registered. The null row ends the
// walk in addVariables().
const Orvan::UIUtil::SettingDefault speechOptionDefaults[] = {
    {&S::speechoutvoiceid, ""},
    {&S::spechoutrate, "0"},
    {&S::speechengine, "default"},
    {&S::speechLanguage, "0"},
    {&S::speechvoice, "0"},
    {&S::speechRate, "0.0"},
    {&S::speechPitch, "0.0"},
    {&S::speechVolume, "7.0"},
    {&S::speechEnabled, "false"},
    {nullptr, nullptr},
};

} // namespace

void registerVariables()
{
    // The order here is not that of the defaults table: voice comes before language, and volume
    // before pitch and rate.
    for (const Orvan::Util::VariableDef *def :
         {&S::speechoutvoiceid, &S::spechoutrate, &S::speechengine, &S::speechvoice, &S::speechLanguage,
          &S::speechVolume, &S::speechPitch, &S::speechRate, &S::speechEnabled})
        Orvan::Util::VariableDefCatalogue::add(*def);
}

SpeechSettingsContainer::SpeechSettingsContainer(Orvan::Util::VariableContainer *store,
                                                 Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(speechOptionDefaults);
}

SpeechSettingsContainer::~SpeechSettingsContainer()
{
    // The signaller is a child of the store's object, so it would outlive this container and keep
    // a dangling pointer to it. If the store's object went first, the QPointer is already null and
    // the delete does nothing.
    delete m_signaller.data();
}

void SpeechSettingsContainer::initVariables(bool tableRegistered)
{
    // After the constructor this finds the names registered and changes nothing, whichever flag is
    // passed.
    if (!tableRegistered)
        addVariables(speechOptionDefaults);
}

bool SpeechSettingsContainer::speechEnabled() const
{
    return storedOption(S::speechEnabled).toBool();
}

void SpeechSettingsContainer::setSpeechEnabled(bool on)
{
    setStoredOption(S::speechEnabled, on);
}

QString SpeechSettingsContainer::speechEngine() const
{
    return storedOption(S::speechengine).toString();
}

void SpeechSettingsContainer::setSpeechEngine(const QString &name)
{
    setStoredOption(S::speechengine, name);
}

int SpeechSettingsContainer::speechLanguage() const
{
    return storedOption(S::speechLanguage).toInt();
}

void SpeechSettingsContainer::setSpeechLanguage(int index)
{
    setStoredOption(S::speechLanguage, index);
}

int SpeechSettingsContainer::speechVoice() const
{
    return storedOption(S::speechvoice).toInt();
}

void SpeechSettingsContainer::setSpeechVoice(int index)
{
    setStoredOption(S::speechvoice, index);
}

double SpeechSettingsContainer::speechRate() const
{
    return storedOption(S::speechRate).toDouble();
}

// The rate is stored as given; unlike the volume, it is not clamped here.
void SpeechSettingsContainer::setSpeechRate(double rate)
{
    setStoredOption(S::speechRate, rate);
}

double SpeechSettingsContainer::speechPitch() const
{
    return storedOption(S::speechPitch).toDouble();
}

void SpeechSettingsContainer::setSpeechPitch(double pitch)
{
    setStoredOption(S::speechPitch, pitch);
}

double SpeechSettingsContainer::speechVolume() const
{
    // The default "7.0" predates the 0-1 scale; what lies outside reads as its nearest end.
    return std::clamp(storedOption(S::speechVolume).toDouble(), 0.0, 1.0);
}

void SpeechSettingsContainer::setSpeechVolume(double volume)
{
    // Compared with the value as read, so a default above the range counts as full volume.
    const double clamped = std::clamp(volume, 0.0, 1.0);
    // setStoredOption() would compare with the raw value. With the default 7.0 in force, a request
    // for 1.5 is clamped to 1.0, the getter also reads 1.0, and nothing is written; a request for
    // 0.5 is stored.
    if (store() && speechVolume() != clamped)
        store()->setVariable(S::speechVolume, clamped);
}

int SpeechSettingsContainer::speechOutRate() const
{
    return storedOption(S::spechoutrate).toInt();
}

QString SpeechSettingsContainer::speechOutVoiceId() const
{
    return storedOption(S::speechoutvoiceid).toString();
}

SpeechOptionsSignaller *SpeechSettingsContainer::signaller()
{
    // The QPointer clears itself when the parent destroys the signaller, so this tests for a
    // living object, not just for an earlier call.
    if (!m_signaller) {
        // The store's type is not required to be a QObject, hence the run-time cast. A null store
        // also casts to null and ends in the null return.
        auto *object = dynamic_cast<QObject *>(store());
        if (!object)
            return nullptr;
        m_signaller = new SpeechOptionsSignaller(this, object);
    }
    return m_signaller.data();
}

bool SpeechSettingsContainer::setSpeechLanguageFromLocale(const QString &code)
{
    Q_UNUSED(code)
    return true;
}

} // namespace SpeechOptionsUI
} // namespace Orvan
