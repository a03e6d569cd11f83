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

QVariant speechOption(const Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def)
{
    return store ? store->value(def) : QVariant();
}

template<typename T>
void setSpeechOption(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, T current, T value)
{
    if (store && current != value)
        store->setVariable(def, QVariant::fromValue(value));
}

} // namespace

void registerVariables()
{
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
    delete m_signaller.data();
}

void SpeechSettingsContainer::initVariables(bool tableRegistered)
{
    if (!tableRegistered)
        addVariables(speechOptionDefaults);
}

bool SpeechSettingsContainer::speechEnabled() const
{
    return speechOption(store(), S::speechEnabled).toBool();
}

void SpeechSettingsContainer::setSpeechEnabled(bool on)
{
    setSpeechOption(store(), S::speechEnabled, speechEnabled(), on);
}

QString SpeechSettingsContainer::speechEngine() const
{
    return speechOption(store(), S::speechengine).toString();
}

void SpeechSettingsContainer::setSpeechEngine(const QString &name)
{
    setSpeechOption(store(), S::speechengine, speechEngine(), name);
}

int SpeechSettingsContainer::speechLanguage() const
{
    return speechOption(store(), S::speechLanguage).toInt();
}

void SpeechSettingsContainer::setSpeechLanguage(int index)
{
    setSpeechOption(store(), S::speechLanguage, speechLanguage(), index);
}

int SpeechSettingsContainer::speechVoice() const
{
    return speechOption(store(), S::speechvoice).toInt();
}

void SpeechSettingsContainer::setSpeechVoice(int index)
{
    setSpeechOption(store(), S::speechvoice, speechVoice(), index);
}

double SpeechSettingsContainer::speechRate() const
{
    return speechOption(store(), S::speechRate).toDouble();
}

void SpeechSettingsContainer::setSpeechRate(double rate)
{
    setSpeechOption(store(), S::speechRate, speechRate(), rate);
}

double SpeechSettingsContainer::speechPitch() const
{
    return speechOption(store(), S::speechPitch).toDouble();
}

void SpeechSettingsContainer::setSpeechPitch(double pitch)
{
    setSpeechOption(store(), S::speechPitch, speechPitch(), pitch);
}

double SpeechSettingsContainer::speechVolume() const
{
    // The default "7.0" predates the 0-1 scale; what lies outside reads as its nearest end.
    return std::clamp(speechOption(store(), S::speechVolume).toDouble(), 0.0, 1.0);
}

void SpeechSettingsContainer::setSpeechVolume(double volume)
{
    setSpeechOption(store(), S::speechVolume, speechVolume(), std::clamp(volume, 0.0, 1.0));
}

int SpeechSettingsContainer::speechOutRate() const
{
    return speechOption(store(), S::spechoutrate).toInt();
}

QString SpeechSettingsContainer::speechOutVoiceId() const
{
    return speechOption(store(), S::speechoutvoiceid).toString();
}

SpeechOptionsSignaller *SpeechSettingsContainer::signaller()
{
    if (!m_signaller) {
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
