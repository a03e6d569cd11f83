#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Orvan {
namespace Office {

// One object of an office program's automation model, reached the way the exporters reach a
// COM server: sub-objects by name, methods by their exact signature text with one list of
// arguments, properties by name. A server that cannot do a call answers with an invalid value
// or no object and reports the error through `exception`; no call throws.
//
// Sub-objects are children of the object they came from and go with it; a caller may delete
// one earlier ("release" it).
class AutomationObject : public QObject
{
    Q_OBJECT
public:
    explicit AutomationObject(QObject *parent = nullptr);
    ~AutomationObject() override;

    // The object the name or signature leads to, or null when there is none.
    virtual AutomationObject *querySubObject(const char *name, const QVariantList &arguments = QVariantList()) = 0;
    // The call's result; an invalid value for a call that returns nothing or failed.
    virtual QVariant dynamicCall(const char *function, const QVariantList &arguments = QVariantList()) = 0;

    // The automation property (these hide QObject's own, as the container classes do).
    QVariant property(const char *name) const;
    bool setProperty(const char *name, const QVariant &value);

    // The object as an argument of another call ("IDispatch*" parameters).
    QVariant asVariant() const;
    // The object an argument holds; null for any other value.
    static AutomationObject *fromVariant(const QVariant &value);

    // The program name the object belongs to (for error texts).
    virtual QString serverName() const = 0;

signals:
    void exception(int code, const QString &source, const QString &description, const QString &help);

protected:
    // The name as the caller passed it: a server that only compares it makes no string of it.
    virtual QVariant readProperty(const char *name) const = 0;
    virtual bool writeProperty(const char *name, const QVariant &value) = 0;

    // The argument at the index, or an invalid value where the caller passed fewer; read in
    // place, not copied.
    static const QVariant &argumentAt(const QVariantList &arguments, int index)
    {
        // Inline: every call of a back end reads its arguments through here.
        return index >= 0 && index < arguments.size() ? arguments.at(index) : noArgument();
    }
    // The invalid value argumentAt gives for an argument not passed.
    static const QVariant &noArgument();
    // Reports a failed call the way the automation servers do (code, source, description).
    void raise(int code, const QString &description);
    // The report of a name or signature the object does not know.
    void raiseUnknown(const QString &name);
};

// The error codes the stand-ins report.
enum AutomationError {
    UnknownName = int(0x80020006),
    BadArguments = int(0x80070057),
    CallFailed = int(0x80004005),
};

} // namespace Office
} // namespace Orvan
