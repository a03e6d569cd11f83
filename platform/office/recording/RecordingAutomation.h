#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/office/automation/AutomationObject.h"

namespace Orvan {
namespace Office {

class RecordingAutomationObject;

// One call an exporter made on the recording fake.
struct RecordedCall
{
    enum Kind { Query, Call, Get, Set };
    QString object; // path of the object: "Word", "Word/Documents", "Word/Documents/Add(...)"
    Kind kind = Call;
    QString name;   // the name or signature exactly as passed
    QVariantList arguments;

    // "Documents > Add(QVariant&, ...) [\"\", 0, 0, 0]" style text for failure messages.
    QString text() const;
};

// The script of a recording fake: what every call answers and the record of every call made.
// Rules name an object by the end of its path ("Documents", "InlineShapes/Item(int)") or "*"
// for any; the last rule added for a call wins. Without a rule a query gives a new object, a
// call gives nothing, and a property read gives what was last written to it (else nothing).
class RecordingScript
{
public:
    // The answer to one call. For queries false or no value means "no object", anything else
    // an object; for calls and property reads the value is the result.
    using Handler = std::function<QVariant(const RecordedCall &call, RecordingAutomationObject *object)>;

    void answer(const QString &object, const QString &name, const QVariant &value);
    void answerWith(const QString &object, const QString &name, Handler handler);
    // The call reports an automation error (and answers nothing / no object).
    void fail(const QString &object, const QString &name, int code, const QString &source,
              const QString &description);

    const QList<RecordedCall> &calls() const { return m_calls; }
    // The calls of one kind (and, when given, on objects whose path ends with `object`).
    QList<RecordedCall> callsOf(RecordedCall::Kind kind, const QString &object = QString()) const;
    // Every call whose name is one of the names, in order.
    QList<RecordedCall> callsNamed(const QStringList &names) const;
    void clear() { m_calls.clear(); }

    // Used by the fake objects.
    struct Outcome
    {
        bool ruled = false;
        QVariant value;
        bool raises = false;
        int code = 0;
        QString source;
        QString description;
    };
    Outcome record(const RecordedCall &call, RecordingAutomationObject *object);

    static bool pathMatches(const QString &path, const QString &pattern);

private:
    struct Rule
    {
        QString object;
        QString name;
        Handler handler;
        bool raises = false;
        int code = 0;
        QString source;
        QString description;
    };
    QList<Rule> m_rules;
    QList<RecordedCall> m_calls;
};

// An object of the recording fake. The application object's maker is `makeApplication`.
class RecordingAutomationObject : public AutomationObject
{
    Q_OBJECT
public:
    RecordingAutomationObject(std::shared_ptr<RecordingScript> script, const QString &path,
                              const QVariantList &queryArguments, QObject *parent = nullptr);

    // A maker for AutomationFactory that hands out application objects named `name` over the
    // script.
    static std::function<AutomationObject *()> maker(std::shared_ptr<RecordingScript> script,
                                                     const QString &name = QStringLiteral("Word"));

    AutomationObject *querySubObject(const char *name, const QVariantList &arguments = QVariantList()) override;
    QVariant dynamicCall(const char *function, const QVariantList &arguments = QVariantList()) override;
    QString serverName() const override;

    QString path() const { return m_path; }
    QVariantList queryArguments() const { return m_queryArguments; }
    RecordingScript *script() const { return m_script.get(); }

protected:
    QVariant readProperty(const char *name) const override;
    bool writeProperty(const char *name, const QVariant &value) override;

private:
    QVariant run(RecordedCall::Kind kind, const QString &name, const QVariantList &arguments, bool *ruledAnswer);

    std::shared_ptr<RecordingScript> m_script;
    QString m_path;
    QVariantList m_queryArguments;
    QVariantMap m_written;
};

} // namespace Office
} // namespace Orvan
