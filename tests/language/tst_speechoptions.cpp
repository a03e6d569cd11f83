// The "Text-to-Speech" options page over the program's stored speech options, with the fake
// speech engines standing in for the machine's.

#include "core/Settings.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"
#include "framework/options/SpeechOptionsSignaller.h"
#include "framework/options/SpeechSettingsContainer.h"
#include "framework/settings/FeatureManager.h"
#include "language/speech/SpeechOptionsDialog.h"
#include "language/speech/SpeechOptionsSubDialogFactory.h"
#include "tests/language/fakespeech/FakeSpeechEngine.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTextToSpeech>

using Orvan::OrvanBase::AppEnv;
using Orvan::SpeechOptionsUI::SpeechOptionsDialog;
using Orvan::SpeechOptionsUI::SpeechOptionsSignaller;
using Orvan::SpeechOptionsUI::SpeechOptionsSubDialogFactory;
using Orvan::SpeechOptionsUI::SpeechSettingsContainer;
using TestSupport::FakeSpeechEngine;

namespace {

// Finds a widget of the page by object name and type. A missing one ends the program through
// qFatal(), so callers may use the result without testing for null.
template<typename Widget>
Widget *child(QWidget *page, const char *name)
{
    auto *widget = page->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("The speech options page has no %s", name);
    return widget;
}

QStringList entries(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// A test first stores options through options(), then opens the page with makePage() and compares
// what it shows, previews and saves. The order matters, because the page is expected to open with
// the values stored by then.
class tst_SpeechOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void defaultsAsTheyOpen();
    void slidersSaved_data();
    void slidersSaved();
    void unchangedSaveWritesNothing();
    void aPageNotLookedAtWakesNoVoice();
    void onlyTheChangedOptionIsAnnounced();
    void storedValuesSurviveOpeningAndSaving();
    void anotherEngineRefillsLanguagesAndVoices();
    void testSpeaksWithThePreview();
    void enginesThatCannotSpeakAreNamed_data();
    void enginesThatCannotSpeakAreNamed();

private:
    SpeechSettingsContainer *options();
    SpeechOptionsDialog *makePage();

    // Declared before the page, so it is destroyed after it, and a page still open at the end has
    // the sandbox beneath it.
    TestSupport::SettingsSandbox m_sandbox;
    QScopedPointer<SpeechOptionsDialog> m_page;
};

// The sandbox is checked before anything touches the settings. The speech variables are registered
// once, for all tests.
void tst_SpeechOptions::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
    TestSupport::hideInstalledSpeechEngines();
    Orvan::SpeechOptionsUI::registerVariables();
}

// Runs after each test, even a failed one. The page goes first, since it was built on the
// container that the teardown destroys. The stored options are cleared between two teardowns: what
// the first one leaves in the settings is wiped, and objects brought back by asking for them do
// not reach the next test.
void tst_SpeechOptions::cleanup()
{
    m_page.reset();
    TestSupport::SingletonTeardown::destroyAll();
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

// The feature manager is created before the environment is asked for. Because cleanup() destroys
// the singletons, this has to work anew in each test, which is why tests call it every time
// instead of keeping the pointer. The caller does not own the result.
SpeechSettingsContainer *tst_SpeechOptions::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

// m_page owns the page, so the returned pointer is good until cleanup() or the next call. Options
// that the page should open with must be stored before this is called.
SpeechOptionsDialog *tst_SpeechOptions::makePage()
{
    m_page.reset(static_cast<SpeechOptionsDialog *>(
        SpeechOptionsSubDialogFactory::createSubDialogFactory()->createPage(options(), nullptr, nullptr)));
    // The page makes its preview voice when the person first looks at it.
    m_page->show();
    if (!QTest::qWaitForWindowExposed(m_page.data()))
        qWarning("The speech options page was not shown");
    return m_page.data();
}

// Opens the page with nothing stored by the test. The click near its end aims close to the left
// edge of the check box, because the default target, the middle of the widget, can lie beside the
// part that reacts when the box is wide.
void tst_SpeechOptions::defaultsAsTheyOpen()
{
    SpeechOptionsDialog *page = makePage();
    auto *engines = child<QComboBox>(page, "engineCB");
    // The entry for the default engine comes first, before the installed ones.
    QCOMPARE(engines->currentIndex(), 0);
    QCOMPARE(engines->currentText(), QStringLiteral("Default"));
    QVERIFY(entries(engines).contains(QStringLiteral("fake")));
    // The stored "7.0" lies above the scale: it shows as full volume.
    QCOMPARE(child<QSlider>(page, "volumeSlider")->value(), 100);
    QCOMPARE(child<QSlider>(page, "rateSlider")->value(), 0);
    QVERIFY(!child<QCheckBox>(page, "enableSpeechCB")->isChecked());
    QVERIFY(!child<QGroupBox>(page, "speechParametersGB")->isEnabled());
    QVERIFY(!child<QGroupBox>(page, "tryItGB")->isEnabled());
    QCOMPARE(page->helpPage(), QStringLiteral("speech_options.html"));

    // Ticking the box opens both groups to the person.
    QTest::mouseClick(child<QCheckBox>(page, "enableSpeechCB"), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(child<QGroupBox>(page, "speechParametersGB")->isEnabled());
    QVERIFY(child<QGroupBox>(page, "tryItGB")->isEnabled());
}

// The sliders hold whole numbers and the options fractions: volume counts in hundredths, so 50 is
// 0.5, while rate and pitch count in tenths, so -3 is -0.3 and 10 is 1.0. The two options a row
// does not move are expected at 1.0 for volume and 0.0 for rate or pitch.
void tst_SpeechOptions::slidersSaved_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("pitch");
    QTest::newRow("volume 50") << "volumeSlider" << 50 << 0.5 << 0.0 << 0.0;
    QTest::newRow("volume 0") << "volumeSlider" << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("rate -3") << "rateSlider" << -3 << 1.0 << -0.3 << 0.0;
    QTest::newRow("pitch 10") << "pitchSlider" << 10 << 1.0 << 0.0 << 1.0;
}

void tst_SpeechOptions::slidersSaved()
{
    QFETCH(QString, slider);
    QFETCH(int, value);
    QFETCH(double, volume);
    QFETCH(double, rate);
    QFETCH(double, pitch);
    // Stored before the page is made, so that its preview is built on the fake voice.
    options()->setSpeechEngine(QStringLiteral("fake"));
    SpeechOptionsDialog *page = makePage();
    // The temporary byte array lives until the end of this statement, which is long enough for the
    // name to be looked up.
    child<QSlider>(page, slider.toLatin1().constData())->setValue(value);
    // The preview speaks with the value at once, before anything is saved.
    QCOMPARE(page->previewSpeech()->volume(), volume);
    QCOMPARE(page->previewSpeech()->rate(), rate);
    QCOMPARE(page->previewSpeech()->pitch(), pitch);
    page->apply();
    QCOMPARE(options()->speechVolume(), volume);
    QCOMPARE(options()->speechRate(), rate);
    QCOMPARE(options()->speechPitch(), pitch);
}

void tst_SpeechOptions::unchangedSaveWritesNothing()
{
    options()->setSpeechEngine(QStringLiteral("fake"));
    // Values other than the defaults are stored on purpose: the rate of -0.4 has to pass through
    // the slider as -4 and come back equal, or saving would count it as a change.
    options()->setSpeechLanguage(1);
    options()->setSpeechRate(-0.4);
    SpeechOptionsDialog *page = makePage();
    // Made after the page, so the writes of the setters above are not counted. The signal is
    // overloaded, hence the explicit choice of the form with a number and a string.
    QSignalSpy writes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    page->apply();
    QCOMPARE(writes.count(), 0);
}

void tst_SpeechOptions::aPageNotLookedAtWakesNoVoice()
{
    // The settings dialog makes every page; one never shown asks no speech service anything.
    options()->setSpeechEngine(QStringLiteral("fake"));
    // The page is built by hand below because makePage() would show it. The count is taken first,
    // so a voice made by the mere building of the page would be noticed.
    const int made = FakeSpeechEngine::madeCount();
    QScopedPointer<SpeechOptionsDialog> page(static_cast<SpeechOptionsDialog *>(
        SpeechOptionsSubDialogFactory::createSubDialogFactory()->createPage(options(), nullptr, nullptr)));
    QVERIFY(!page->previewSpeech());
    QCOMPARE(FakeSpeechEngine::madeCount(), made);
    QSignalSpy writes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    // Saving must also work without a preview, and must not mistake controls that were never
    // filled for changed options.
    page->apply();
    QCOMPARE(writes.count(), 0);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.data()));
    QVERIFY(page->previewSpeech());
    // Exactly one voice is made by the first showing: the preview.
    QCOMPARE(FakeSpeechEngine::madeCount(), made + 1);
}

void tst_SpeechOptions::onlyTheChangedOptionIsAnnounced()
{
    options()->setSpeechEngine(QStringLiteral("fake"));
    SpeechOptionsSignaller *signaller = options()->signaller();
    QVERIFY(signaller);
    SpeechOptionsDialog *page = makePage();
    QSignalSpy pitch(signaller, &SpeechOptionsSignaller::speechPitchChanged);
    // The spies are made on the heap because a QSignalSpy cannot be copied into a list;
    // qDeleteAll() at the end releases them.
    QList<QSignalSpy *> others{
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechEngineChanged),
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechLanguageChanged),
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechVoiceChanged),
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechRateChanged),
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechVolumeChanged),
        new QSignalSpy(signaller, &SpeechOptionsSignaller::speechEnabledChanged),
    };
    // Moves one slider only, to -6, which is announced as -0.6. The volume spy matters here too:
    // the stored 7.0 is shown as 100, and that adjusted figure must not be written back as if it
    // had been chosen.
    child<QSlider>(page, "pitchSlider")->setValue(-6);
    page->apply();
    QCOMPARE(pitch.count(), 1);
    QCOMPARE(pitch.at(0).at(0).toDouble(), -0.6);
    for (QSignalSpy *spy : qAsConst(others))
        QCOMPARE(spy->count(), 0);
    qDeleteAll(others);
}

void tst_SpeechOptions::storedValuesSurviveOpeningAndSaving()
{
    // A silent voice stays silent, and the older rate setting does not override the rate
    // chosen since.
    options()->setSpeechEngine(QStringLiteral("fake"));
    options()->setSpeechVolume(0.0);
    options()->setSpeechRate(0.5);
    // Written straight to the variable, after the rate of 0.5. Were the older value to win, the
    // slider would not stand at 5.
    AppEnv::instance()->setVariable(Orvan::Util::VariableDefs::SpeechOptions::spechoutrate, 3);
    SpeechOptionsDialog *page = makePage();
    // Zero is a real choice and not a missing value, so it must not be replaced by full volume.
    QCOMPARE(child<QSlider>(page, "volumeSlider")->value(), 0);
    QCOMPARE(child<QSlider>(page, "rateSlider")->value(), 5);
    QSignalSpy writes(AppEnv::instance(), qOverload<int, const QString &>(&AppEnv::variableChanged));
    page->apply();
    QCOMPARE(writes.count(), 0);
    QCOMPARE(options()->speechVolume(), 0.0);
    QCOMPARE(options()->speechRate(), 0.5);
}

void tst_SpeechOptions::anotherEngineRefillsLanguagesAndVoices()
{
    // Stored: German, its first voice.
    options()->setSpeechLanguage(1);
    options()->setSpeechVoice(0);
    SpeechOptionsDialog *page = makePage();
    auto *engines = child<QComboBox>(page, "engineCB");
    auto *languages = child<QComboBox>(page, "languageCB");
    auto *voices = child<QComboBox>(page, "voiceCB");
    // Choosing the engine in the box refills both lists without saving. The stored indexes are
    // then applied to the new lists: language 1 selects German, and voice 0 is its only voice,
    // Clara.
    engines->setCurrentIndex(engines->findText(QStringLiteral("fake")));
    QCOMPARE(entries(languages), (QStringList{QStringLiteral("English (United Kingdom)"),
                                              QStringLiteral("German (Germany)"), QStringLiteral("French (France)")}));
    QCOMPARE(languages->currentIndex(), 1);
    QCOMPARE(entries(voices), QStringList{QStringLiteral("Clara - Female - Adult")});
    QCOMPARE(page->previewSpeech()->voice().name(), QStringLiteral("Clara"));

    // Choosing English brings its voices; choosing a voice gives it to the preview.
    languages->setCurrentIndex(0);
    QCOMPARE(entries(voices), (QStringList{QStringLiteral("Anna - Female - Adult"),
                                           QStringLiteral("Bert - Male - Senior")}));
    voices->setCurrentIndex(1);
    QCOMPARE(page->previewSpeech()->voice().name(), QStringLiteral("Bert"));
    // Language and voice are stored as positions in their lists, so English with Bert is saved as
    // 0 and 1, replacing the stored German.
    page->apply();
    QCOMPARE(options()->speechEngine(), QStringLiteral("fake"));
    QCOMPARE(options()->speechLanguage(), 0);
    QCOMPARE(options()->speechVoice(), 1);
}

void tst_SpeechOptions::testSpeaksWithThePreview()
{
    options()->setSpeechEngine(QStringLiteral("fake"));
    // The group with the button is disabled while speech is off, and a click on a disabled button
    // does nothing.
    options()->setSpeechEnabled(true);
    SpeechOptionsDialog *page = makePage();
    // Fetched after makePage(), since showing the page is what makes the preview voice.
    FakeSpeechEngine *preview = FakeSpeechEngine::last();
    QVERIFY(preview);
    // The slider is moved but not applied, so the sentence must be spoken at 0.4 while the stored
    // rate stays 0.0.
    child<QSlider>(page, "rateSlider")->setValue(4);
    QTest::mouseClick(child<QPushButton>(page, "tryItPB"), Qt::LeftButton);
    QCOMPARE(preview->said, QStringList{QStringLiteral("The quick brown fox jumps over the lazy dog.")});
    QCOMPARE(preview->rate(), 0.4);
    // Nothing was saved by trying.
    QCOMPARE(options()->speechRate(), 0.0);
}

// Only the sign of the selected column is used: a negative value expects no entry to be chosen,
// any other expects the entry that carries the engine's name. An engine that is installed but does
// not work is still listed and selected; one that is gone is not.
void tst_SpeechOptions::enginesThatCannotSpeakAreNamed_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("notice");
    QTest::newRow("working") << "fake" << 1 << QString();
    QTest::newRow("service unreachable")
        << "brokenfake" << 2
        << "The text-to-speech engine \"brokenfake\" does not work: its speech service cannot be reached.";
    QTest::newRow("no longer installed") << "gone" << -1 << "The text-to-speech engine \"gone\" is not installed.";
}

void tst_SpeechOptions::enginesThatCannotSpeakAreNamed()
{
    QFETCH(QString, engine);
    QFETCH(int, selected);
    QFETCH(QString, notice);
    options()->setSpeechEngine(engine);
    SpeechOptionsDialog *page = makePage();
    auto *engines = child<QComboBox>(page, "engineCB");
    // The position is looked up by the entry's data instead of being fixed, so the test does not
    // depend on the order in which the plug-ins are listed.
    QCOMPARE(engines->currentIndex(), selected < 0 ? -1 : engines->findData(engine));
    auto *label = child<QLabel>(page, "noticeLabel");
    QCOMPARE(label->text(), notice);
    // isVisibleTo() asks whether the label would show within the page, so the answer holds even if
    // the window itself was not shown. An empty notice has to hide the label, not merely leave it
    // blank.
    QCOMPARE(label->isVisibleTo(page), !notice.isEmpty());
}

TW_TEST_MAIN(tst_SpeechOptions)
#include "tst_speechoptions.moc"
