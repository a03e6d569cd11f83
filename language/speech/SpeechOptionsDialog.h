#pragma once

#include "framework/pages/SettingsSubDialog.h"

#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QVector>
#include <QVoice>
#include <QWidget>

#include <memory>

namespace Ui {
class SpeechOptionsDialogBase;
}

namespace Orvan {
namespace SpeechOptionsUI {

class SpeechSettingsContainer;

// The "Text-to-Speech" page of the program options: engine, language, voice, volume, rate and
// pitch, tried on a test sentence with a preview speech object of the page's own. Nothing the
// page does reaches the program's speech engine before its options are saved.
class SpeechOptionsDialog : public QWidget, public Orvan::OrvanUtil::SettingsSubDialog
{
    Q_OBJECT
public:
    SpeechOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent);
    ~SpeechOptionsDialog() override;

    void setSettingsContainer(Orvan::UIUtil::SettingsContainer *container) override;
    void loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void load() override;
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings) override;
    void apply() override;
    void restoreDefaults() override;
    QWidget *widget() override;
    QString helpPage() override;
    int settingsFlags() override;

    QTextToSpeech *previewSpeech() const { return m_preview.data(); }
    Ui::SpeechOptionsDialogBase *form() const { return m_ui.get(); }

public slots:
    void tryItClicked();
    void engineSelected(int index);
    void languageSelected(int index);
    void voiceSelected(int index);
    void localeChanged(const QLocale &locale);
    void setPitch(int value);
    void setVolume(int value);
    void setRate(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setSlidersFromOptions();
    void applySliders();
    void showNotice();

    std::unique_ptr<Ui::SpeechOptionsDialogBase> m_ui;
    SpeechSettingsContainer *m_container = nullptr;
    QTextToSpeech *workingPreview() const;

    QPointer<QTextToSpeech> m_preview;
    QString m_previewEngine;
    QVector<QVoice> m_voices;
};

} // namespace SpeechOptionsUI
} // namespace Orvan
