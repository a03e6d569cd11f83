#include "language/speech/SpeechOptionsDialog.h"

#include "framework/options/SpeechSettingsContainer.h"
#include "language/speech/SpeechEngine.h"

#include "ui_SpeechOptionsDialogBase.h"

#include <QSignalBlocker>
#include <QTextToSpeech>

namespace Orvan {
namespace SpeechOptionsUI {

namespace {

const char DefaultEngine[] = "default";

} // namespace

SpeechOptionsDialog::SpeechOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::SpeechOptionsDialogBase>())
{
    m_ui->setupUi(this);
    m_container = dynamic_cast<SpeechSettingsContainer *>(container);

    m_ui->engineCB->addItem(tr("Default"), QString::fromLatin1(DefaultEngine));
    for (const QString &engine : QTextToSpeech::availableEngines())
        m_ui->engineCB->addItem(engine, engine);

    connect(m_ui->volumeSlider, &QSlider::valueChanged, this, &SpeechOptionsDialog::setVolume);
    connect(m_ui->rateSlider, &QSlider::valueChanged, this, &SpeechOptionsDialog::setRate);
    connect(m_ui->pitchSlider, &QSlider::valueChanged, this, &SpeechOptionsDialog::setPitch);
    connect(m_ui->engineCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SpeechOptionsDialog::engineSelected);

    // The preview is made once, below, not once more by the selection itself.
    const QString stored = m_container ? m_container->speechEngine() : QString();
    {
        const QSignalBlocker blocker(m_ui->engineCB);
        m_ui->engineCB->setCurrentIndex(stored.isNull() ? 0 : m_ui->engineCB->findData(stored, Qt::UserRole,
                                                                                        Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    setSlidersFromOptions();
    // The preview voice, with the languages and voices it offers, is made when the page is first
    // shown: a speech service that cannot be reached complains in the log, and opening the
    // options on another page must not wake it.

    setSettingsContainer(container);
    load();

    connect(m_ui->tryItPB, &QPushButton::clicked, this, &SpeechOptionsDialog::tryItClicked);
    connect(m_ui->enableSpeechCB, &QCheckBox::toggled, m_ui->speechParametersGB, &QWidget::setEnabled);
    connect(m_ui->enableSpeechCB, &QCheckBox::toggled, m_ui->tryItGB, &QWidget::setEnabled);
    const bool enabled = m_container && m_container->speechEnabled();
    m_ui->enableSpeechCB->setChecked(enabled);
    m_ui->speechParametersGB->setEnabled(enabled);
    m_ui->tryItGB->setEnabled(enabled);
    m_ui->tryItLE->setText(tr("The quick brown fox jumps over the lazy dog."));
}

SpeechOptionsDialog::~SpeechOptionsDialog()
{
    SpeechLib::SpeechEngine::destroySpeech(m_preview.data());
}

QTextToSpeech *SpeechOptionsDialog::workingPreview() const
{
    // A preview whose engine failed can neither speak nor take settings; each call to it
    // only complains again in the log.
    return m_preview && m_preview->state() != QTextToSpeech::BackendError ? m_preview.data() : nullptr;
}

void SpeechOptionsDialog::setSlidersFromOptions()
{
    if (!m_container)
        return;
    // Every stored value is shown, 0.0 included: a page opened and confirmed keeps them all.
    // Rounded, so a value the slider put there comes back to the same step.
    m_ui->volumeSlider->setValue(qRound(m_container->speechVolume() * 100));
    m_ui->pitchSlider->setValue(qRound(m_container->speechPitch() * 10));
    m_ui->rateSlider->setValue(qRound(m_container->speechRate() * 10));
}

void SpeechOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    m_container = dynamic_cast<SpeechSettingsContainer *>(container);
}

void SpeechOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void SpeechOptionsDialog::load()
{
    if (!m_container)
        return;
    const QString voiceId = m_container->speechOutVoiceId();
    if (!voiceId.isNull()) {
        const int index = m_ui->voiceCB->findData(voiceId);
        if (index >= 0)
            m_ui->voiceCB->setCurrentIndex(index);
    }
    // The older rate setting stands only where no rate of the current kind was chosen.
    if (m_container->speechRate() == 0.0 && m_container->speechOutRate() != 0)
        m_ui->rateSlider->setValue(m_container->speechOutRate());
}

void SpeechOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void SpeechOptionsDialog::apply()
{
    if (!m_container)
        return;
    m_container->setSpeechEnabled(m_ui->enableSpeechCB->isChecked());
    const QString engine = m_ui->engineCB->currentData().toString();
    if (!engine.isEmpty())
        m_container->setSpeechEngine(engine);
    if (m_ui->languageCB->currentIndex() >= 0)
        m_container->setSpeechLanguage(m_ui->languageCB->currentIndex());
    if (m_ui->voiceCB->currentIndex() >= 0)
        m_container->setSpeechVoice(m_ui->voiceCB->currentIndex());
    // The sliders' values, which the preview was given: a preview without a working engine
    // answers 0 for all three, and that must not silence the program's speech.
    m_container->setSpeechRate(m_ui->rateSlider->value() / 10.0);
    m_container->setSpeechVolume(m_ui->volumeSlider->value() / 100.0);
    m_container->setSpeechPitch(m_ui->pitchSlider->value() / 10.0);
}

void SpeechOptionsDialog::restoreDefaults()
{
    m_ui->enableSpeechCB->setChecked(false);
    m_ui->volumeSlider->setValue(m_ui->volumeSlider->maximum());
    m_ui->rateSlider->setValue(0);
    m_ui->pitchSlider->setValue(0);
    m_ui->engineCB->setCurrentIndex(0);
    if (m_ui->languageCB->count() > 0)
        m_ui->languageCB->setCurrentIndex(0);
    if (m_ui->voiceCB->count() > 0)
        m_ui->voiceCB->setCurrentIndex(0);
}

QWidget *SpeechOptionsDialog::widget()
{
    return this;
}

QString SpeechOptionsDialog::helpPage()
{
    return tr("speech_options.html");
}

int SpeechOptionsDialog::settingsFlags()
{
    return 0;
}

void SpeechOptionsDialog::tryItClicked()
{
    if (QTextToSpeech *preview = workingPreview())
        preview->say(m_ui->tryItLE->text());
}

void SpeechOptionsDialog::engineSelected(int index)
{
    // With no entry selected the stored engine is tried, so the page can say what is wrong.
    QString name = m_ui->engineCB->itemData(index).toString();
    if (index < 0 && m_container)
        name = m_container->speechEngine();
    if (name.isEmpty())
        name = QString::fromLatin1(DefaultEngine);
    SpeechLib::SpeechEngine::destroySpeech(m_preview.data());
    m_previewEngine = name;
    m_preview = SpeechLib::SpeechEngine::createSpeech(name, this);

    disconnect(m_ui->languageCB, nullptr, this, nullptr);
    m_ui->languageCB->clear();
    const QVector<QLocale> locales = m_preview->availableLocales();
    for (const QLocale &locale : locales)
        m_ui->languageCB->addItem(QStringLiteral("%1 (%2)").arg(QLocale::languageToString(locale.language()),
                                                              QLocale::countryToString(locale.country())),
                                  locale);
    connect(m_preview.data(), &QTextToSpeech::localeChanged, this, &SpeechOptionsDialog::localeChanged);
    connect(m_ui->languageCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SpeechOptionsDialog::languageSelected);
    showNotice();
    if (locales.isEmpty()) {
        disconnect(m_ui->voiceCB, nullptr, this, nullptr);
        m_ui->voiceCB->clear();
        m_voices.clear();
        return;
    }
    const int stored = m_container ? m_container->speechLanguage() : 0;
    const QLocale locale = stored >= 0 && stored < locales.size() ? locales.at(stored) : locales.first();
    m_preview->setLocale(locale);
    localeChanged(locale);
}

void SpeechOptionsDialog::localeChanged(const QLocale &locale)
{
    {
        const QSignalBlocker blocker(m_ui->languageCB);
        m_ui->languageCB->setCurrentIndex(m_ui->languageCB->findData(locale));
    }
    disconnect(m_ui->voiceCB, nullptr, this, nullptr);
    m_ui->voiceCB->clear();
    m_voices = m_preview ? m_preview->availableVoices() : QVector<QVoice>();
    for (const QVoice &voice : qAsConst(m_voices))
        m_ui->voiceCB->addItem(QStringLiteral("%1 - %2 - %3").arg(voice.name(), QVoice::genderName(voice.gender()),
                                                                   QVoice::ageName(voice.age())));
    connect(m_ui->voiceCB, qOverload<int>(&QComboBox::currentIndexChanged), this, &SpeechOptionsDialog::voiceSelected);
    if (m_voices.isEmpty())
        return;
    const int stored = m_container ? m_container->speechVoice() : 0;
    const int index = stored >= 0 && stored < m_voices.size() ? stored : 0;
    {
        const QSignalBlocker blocker(m_ui->voiceCB);
        m_ui->voiceCB->setCurrentIndex(index);
    }
    if (m_preview)
        m_preview->setVoice(m_voices.at(index));
    applySliders();
}

void SpeechOptionsDialog::languageSelected(int index)
{
    if (!m_preview || index < 0)
        return;
    m_preview->setLocale(m_ui->languageCB->itemData(index).toLocale());
}

void SpeechOptionsDialog::voiceSelected(int index)
{
    if (!m_preview || index < 0 || index >= m_voices.size())
        return;
    m_preview->setVoice(m_voices.at(index));
    applySliders();
}

void SpeechOptionsDialog::applySliders()
{
    setVolume(m_ui->volumeSlider->value());
    setPitch(m_ui->pitchSlider->value());
    setRate(m_ui->rateSlider->value());
}

void SpeechOptionsDialog::setPitch(int value)
{
    if (QTextToSpeech *preview = workingPreview())
        preview->setPitch(value / 10.0);
}

void SpeechOptionsDialog::setVolume(int value)
{
    if (QTextToSpeech *preview = workingPreview())
        preview->setVolume(value / 100.0);
}

void SpeechOptionsDialog::setRate(int value)
{
    if (QTextToSpeech *preview = workingPreview())
        preview->setRate(value / 10.0);
}

void SpeechOptionsDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_preview)
        engineSelected(m_ui->engineCB->currentIndex());
    else
        showNotice();
}

void SpeechOptionsDialog::showNotice()
{
    QString notice = SpeechLib::SpeechEngine::problemOf(m_preview.data(), m_previewEngine);
    // Asking for the sound devices wakes the sound system, which may complain in the log:
    // only a page the person looks at asks.
    if (notice.isEmpty() && isVisible())
        notice = SpeechLib::SpeechEngine::soundProblemOf(m_previewEngine);
    m_ui->noticeLabel->setText(notice);
    m_ui->noticeLabel->setVisible(!notice.isEmpty());
}

} // namespace SpeechOptionsUI
} // namespace Orvan
