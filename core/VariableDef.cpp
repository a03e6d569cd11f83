/*
 * Holds a setting's key as Latin-1 bytes together with its group, type, scope and flags. Every
 * constructor and the assignment send the key through setName(), which makes a separate copy and
 * turns a failed allocation into a null name. indexed() derives the definition of one member from
 * that of a numbered family.
 */
#include "core/VariableDef.h"

#include <new>

#include "core/CoreLogging.h"

namespace Orvan {
namespace Util {

VariableDef::VariableDef() = default;

VariableDef::VariableDef(const char *name, int group, int type, int scope, bool skipSave, bool exportable)
    : m_group(group)
    , m_type(type)
    , m_scope(scope)
    , m_skipSave(skipSave)
    , m_exportable(exportable)
{
    // An empty literal counts as no name and leaves m_name null, whereas the QString constructor
    // keeps an empty, non-null text as an empty name.
    if (name && *name)
        setName(name, int(qstrlen(name)));
}

VariableDef::VariableDef(const QString &name, int group, int type, int scope, bool skipSave, bool exportable)
    : m_group(group)
    , m_type(type)
    , m_scope(scope)
    , m_skipSave(skipSave)
    , m_exportable(exportable)
{
    if (!name.isNull()) {
        // Characters outside Latin-1 do not survive this conversion, so names should keep to that
        // set.
        const QByteArray latin1 = name.toLatin1();
        setName(latin1.constData(), latin1.size());
    }
}

VariableDef::VariableDef(const VariableDef &other)
    : m_group(other.m_group)
    , m_type(other.m_type)
    , m_scope(other.m_scope)
    , m_skipSave(other.m_skipSave)
    , m_exportable(other.m_exportable)
{
    if (!other.m_name.isNull())
        setName(other.m_name.constData(), other.m_name.size());
}

VariableDef &VariableDef::operator=(const VariableDef &other)
{
    // Needed because the name is cleared before it is copied: assigning an object to itself would
    // otherwise lose it.
    if (this == &other)
        return *this;
    m_name = QByteArray();
    if (!other.m_name.isNull())
        setName(other.m_name.constData(), other.m_name.size());
    m_group = other.m_group;
    m_type = other.m_type;
    m_scope = other.m_scope;
    m_skipSave = other.m_skipSave;
    m_exportable = other.m_exportable;
    return *this;
}

VariableDef::~VariableDef() = default;

void VariableDef::setName(const char *name, int length)
{
    // Each definition owns its own copy of the key.
    try {
        m_name = QByteArray(name, length);
        // Keeps an empty key distinct from a null one, since copying passes over null names.
        if (m_name.isNull())
            m_name = QByteArray("", 0);
    } catch (const std::bad_alloc &) {
        qCWarning(lcCore, "out of memory when trying to allocate VariableDef");
        m_name = QByteArray();
    }
}

QString VariableDef::name() const
{
    return QString::fromLatin1(m_name);
}

VariableDef VariableDef::indexed(int n) const
{
    QString memberName = name();
    // Without a placeholder arg() would only warn and give the name back unchanged.
    if (memberName.contains(QLatin1Char('%')))
        memberName = memberName.arg(n);
    // "Row%1" with n = 3 gives "Row3". The member takes over everything but the exportable flag,
    // which is false even when the family has it set.
    return VariableDef(memberName, m_group, m_type, m_scope, m_skipSave, false);
}

QString VariableDef::typeName(int type)
{
    // The position is the type number, so 2 gives "Int" and 10 "Point"; a new type must go at its
    // own number.
    static const char *const names[] = {"Invalid", "String", "Int",    "Bool",       "Time", "Font",
                                        "Color",   "Size",   "Double", "StringList", "Point"};
    if (type < 0 || type >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QLatin1String(names[type]);
}

} // namespace Util
} // namespace Orvan
