#pragma once

#include "framework/options/SettingsContainer.h"

#include <QPointer>
#include <QString>

namespace Orvan {
namespace SpeechOptionsUI {

class SpeechOptionsSignaller;

// Adds the speech option definitions to the settings catalogue, in the catalogue's order.
void registerVariables();

// The text-to-speech options (group 11). Getters answer the stored value, or its default;
// setters write only a value that differs, so an unchanged option announces nothing.
class SpeechSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    // Registers the speech options with their defaults.
    SpeechSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~SpeechSettingsContainer() override;

    // The second registration phase, run by the application environment; the constructor
    // has registered the defaults already.
    void initVariables(bool tableRegistered);

    bool speechEnabled() const;
    void setSpeechEnabled(bool on);
    // "default" stands for the platform's default engine.
    QString speechEngine() const;
    void setSpeechEngine(const QString &name);
    // Index into the engine's locales.
    int speechLanguage() const;
    void setSpeechLanguage(int index);
    // Index into the voices of that locale.
    int speechVoice() const;
    void setSpeechVoice(int index);
    // -1.0 to 1.0, 0.0 normal.
    double speechRate() const;
    void setSpeechRate(double rate);
    double speechPitch() const;
    void setSpeechPitch(double pitch);
    // 0.0 to 1.0. The default text lies above the range and reads as full volume.
    double speechVolume() const;
    void setSpeechVolume(double volume);
    // Older rate and voice settings, read by the options page only.
    int speechOutRate() const;
    QString speechOutVoiceId() const;

    // Announces each change of a speech option; made on the first call, a child of the
    // object that stores the options. Null when the store is no QObject.
    SpeechOptionsSignaller *signaller();

    // Told the new interface language code; the voice does not follow it. Always true.
    bool setSpeechLanguageFromLocale(const QString &code);

private:
    QPointer<SpeechOptionsSignaller> m_signaller;
};

} // namespace SpeechOptionsUI
} // namespace Orvan
