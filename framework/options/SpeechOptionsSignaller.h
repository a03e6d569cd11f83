#pragma once

#include <QObject>
#include <QString>

namespace Orvan {
namespace SpeechOptionsUI {

class SpeechSettingsContainer;

// Turns a change of a stored speech option into one typed signal carrying the option's
// current value. Made by the container, which connects the store's change signal.
class SpeechOptionsSignaller : public QObject
{
    Q_OBJECT
public:
    // The parent is the object that stores the options and announces their changes.
    SpeechOptionsSignaller(const SpeechSettingsContainer *options, QObject *parent);
    ~SpeechOptionsSignaller() override;

signals:
    void speechEngineChanged(const QString &name);
    void speechLanguageChanged(int index);
    void speechVoiceChanged(int index);
    void speechRateChanged(double rate);
    void speechPitchChanged(double pitch);
    void speechVolumeChanged(double volume);
    void speechEnabledChanged(bool on);

public slots:
    void handleVariableChanged(int group, const QString &name);

private:
    const SpeechSettingsContainer *m_options;
};

} // namespace SpeechOptionsUI
} // namespace Orvan
