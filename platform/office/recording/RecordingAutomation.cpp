/*
 * Acts as a scripted automation server that logs the calls made on its objects. Queries, calls,
 * property reads and writes all go through RecordingAutomationObject::run to
 * RecordingScript::record, which logs the call and lets the newest matching rule supply a value or
 * an error. Child objects share their parent's script, so one list holds the calls of the whole
 * tree in order. A rule has to be added before the call it should answer.
 */
#include "platform/office/recording/RecordingAutomation.h"

#include <QStringBuilder>

namespace Orvan {
namespace Office {

namespace {

// Strings are quoted and a missing value gets a marker, so an empty string and no value stay
// distinguishable. Recording objects show as their path, such as <Word/Documents>.
QString argumentText(const QVariant &value)
{
    if (AutomationObject *object = AutomationObject::fromVariant(value)) {
        if (auto *recorded = qobject_cast<RecordingAutomationObject *>(object))
            return QLatin1Char('<') + recorded->path() + QLatin1Char('>');
        return QStringLiteral("<object>");
    }
    if (value.type() == QVariant::String)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (!value.isValid())
        return QStringLiteral("<none>");
    return value.toString();
}

} // namespace

QString RecordedCall::text() const
{
    // Indexed by RecordedCall::Kind, so the order must match the enum: Query, Call, Get, Set.
    static const char *const kinds[] = {"query", "call", "get", "set"};
    QStringList args;
    for (const QVariant &value : arguments)
        args << argumentText(value);
    return object % QLatin1Char(' ') % QLatin1String(kinds[kind]) % QLatin1Char(' ') % name % QStringLiteral(" [")
        % args.join(QStringLiteral(", ")) % QLatin1Char(']');
}

void RecordingScript::answer(const QString &object, const QString &name, const QVariant &value)
{
    answerWith(object, name, [value](const RecordedCall &, RecordingAutomationObject *) { return value; });
}

// The handler must hold a callable, since calling an empty std::function throws. It runs anew for
// each call the rule answers.
void RecordingScript::answerWith(const QString &object, const QString &name, Handler handler)
{
    Rule rule;
    rule.object = object;
    rule.name = name;
    rule.handler = std::move(handler);
    m_rules.append(rule);
}

// The rule carries no handler; its raises flag keeps record() from calling one.
void RecordingScript::fail(const QString &object, const QString &name, int code, const QString &source,
                           const QString &description)
{
    Rule rule;
    rule.object = object;
    rule.name = name;
    rule.raises = true;
    rule.code = code;
    rule.source = source;
    rule.description = description;
    m_rules.append(rule);
}

// An empty object takes calls on any path. The result holds copies, so it outlives clear().
QList<RecordedCall> RecordingScript::callsOf(RecordedCall::Kind kind, const QString &object) const
{
    QList<RecordedCall> result;
    for (const RecordedCall &call : m_calls) {
        if (call.kind == kind && (object.isEmpty() || pathMatches(call.object, object)))
            result.append(call);
    }
    return result;
}

// Names compare whole, signature included: "Add" does not find a call recorded as "Add(int)".
QList<RecordedCall> RecordingScript::callsNamed(const QStringList &names) const
{
    QList<RecordedCall> result;
    for (const RecordedCall &call : m_calls) {
        if (names.contains(call.name))
            result.append(call);
    }
    return result;
}

// The slash keeps the match on whole path parts: "Documents" matches "Word/Documents" but not
// "Word/MyDocuments".
bool RecordingScript::pathMatches(const QString &path, const QString &pattern)
{
    if (pattern == QLatin1String("*") || pattern == path)
        return true;
    return path.endsWith(QLatin1Char('/') + pattern);
}

RecordingScript::Outcome RecordingScript::record(const RecordedCall &call, RecordingAutomationObject *object)
{
    // Logged before the rules are tried, so a handler finds its own call in the list and failing
    // calls are recorded too.
    m_calls.append(call);
    Outcome outcome;
    // Searching from the end lets a later rule override an earlier one, for example a general "*"
    // answer followed by one for a single object.
    for (int i = m_rules.size() - 1; i >= 0; --i) {
        const Rule &rule = m_rules.at(i);
        if (rule.name != call.name || !pathMatches(call.object, rule.object))
            continue;
        outcome.ruled = true;
        if (rule.raises) {
            outcome.raises = true;
            outcome.code = rule.code;
            outcome.source = rule.source;
            outcome.description = rule.description;
        } else {
            // Copied: a handler may add rules of its own.
            const Handler handler = rule.handler;
            // The handler may change the rule list, so rule must not be read after this. The call
            // belongs to run(), not to the log, and stays valid even if the handler clears the
            // log.
            outcome.value = handler(call, object);
        }
        break;
    }
    return outcome;
}

RecordingAutomationObject::RecordingAutomationObject(std::shared_ptr<RecordingScript> script, const QString &path,
                                                     const QVariantList &queryArguments, QObject *parent)
    : AutomationObject(parent)
    , m_script(std::move(script))
    , m_path(path)
    , m_queryArguments(queryArguments)
{
}

// The lambda shares ownership of the script, keeping it alive for the objects made. Each
// invocation gives a new object without a parent, which the receiver has to own.
std::function<AutomationObject *()> RecordingAutomationObject::maker(std::shared_ptr<RecordingScript> script,
                                                                    const QString &name)
{
    return [script, name]() -> AutomationObject * {
        return new RecordingAutomationObject(script, name, QVariantList());
    };
}

// An error is emitted before the return, and the false that follows makes querySubObject() give
// null. ruledAnswer tells a rule's empty answer from no rule at all.
QVariant RecordingAutomationObject::run(RecordedCall::Kind kind, const QString &name, const QVariantList &arguments,
                                        bool *ruledAnswer)
{
    RecordedCall call;
    call.object = m_path;
    call.kind = kind;
    call.name = name;
    call.arguments = arguments;
    const RecordingScript::Outcome outcome = m_script->record(call, this);
    *ruledAnswer = outcome.ruled;
    if (outcome.raises) {
        emit exception(outcome.code, outcome.source, outcome.description, QString());
        return QVariant(false);
    }
    return outcome.value;
}

AutomationObject *RecordingAutomationObject::querySubObject(const char *name, const QVariantList &arguments)
{
    const QString signature = QString::fromLatin1(name);
    bool ruled = false;
    const QVariant answer = run(RecordedCall::Query, signature, arguments, &ruled);
    // The type is checked too, so a rule answering the number 0 still yields an object; only a
    // real false or no value means none.
    if (ruled && answer.type() == QVariant::Bool && !answer.toBool())
        return nullptr;
    if (ruled && !answer.isValid())
        return nullptr;
    // The signature becomes the next path part, which rules match against. The child is parented
    // to this object and is deleted with it.
    return new RecordingAutomationObject(m_script, m_path + QLatin1Char('/') + signature, arguments, this);
}

QVariant RecordingAutomationObject::dynamicCall(const char *function, const QVariantList &arguments)
{
    bool ruled = false;
    return run(RecordedCall::Call, QString::fromLatin1(function), arguments, &ruled);
}

QString RecordingAutomationObject::serverName() const
{
    // The first path part is the name given to the maker: "Word/Documents" gives "Word".
    return m_path.section(QLatin1Char('/'), 0, 0);
}

QVariant RecordingAutomationObject::readProperty(const char *property) const
{
    const QString name = QString::fromLatin1(property);
    bool ruled = false;
    // Reading is const, yet run() emits a signal and passes this object to handlers as non-const,
    // hence the cast.
    const QVariant answer = const_cast<RecordingAutomationObject *>(this)->run(RecordedCall::Get, name,
                                                                               QVariantList(), &ruled);
    // A rule wins over a written value even when its answer is empty.
    if (ruled)
        return answer;
    return m_written.value(name);
}

bool RecordingAutomationObject::writeProperty(const char *property, const QVariant &value)
{
    const QString name = QString::fromLatin1(property);
    bool ruled = false;
    run(RecordedCall::Set, name, QVariantList{value}, &ruled);
    // Values are kept per object, so a later query for the same path gives an object that
    // remembers none of them.
    m_written.insert(name, value);
    return true;
}

} // namespace Office
} // namespace Orvan
