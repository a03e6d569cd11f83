// The speech plug-in of the engine "brokenfake", whose speech service cannot be reached; a file
// of its own, as each plug-in carries its own metadata.
#include "tests/language/fakespeech/FakeSpeechEngine.h"

#include <QTextToSpeechPlugin>
#include <QtPlugin>

namespace TestSupport {

class BrokenFakeSpeechPlugin : public QObject, public QTextToSpeechPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/5.0" FILE "brokenfake.json")
    Q_INTERFACES(QTextToSpeechPlugin)
public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent, QString *) const override
    {
        return new FakeSpeechEngine(true, parent);
    }
};

} // namespace TestSupport

#include "BrokenFakeSpeechPlugin.moc"
