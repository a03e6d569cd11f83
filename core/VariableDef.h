#pragma once

#include <QByteArray>
#include <QString>

namespace Orvan {
namespace Util {

// The static definition of one setting: its stored key, the options area (group) that
// owns it, its value type and scope, and whether it is skipped on write-back and
// exported in user profiles. The key is 8-bit text and may be null.
//
// Definitions are declared as static constants; refer to them by address from other
// static tables, but do not copy them in static initialisers (their order across files
// is unspecified).
class VariableDef
{
public:
    // Value type codes.
    enum Type {
        Invalid = 0,
        String = 1,
        Int = 2,
        Bool = 3,
        Time = 4,
        Font = 5,
        Color = 6,
        Size = 7,
        Double = 8,
        StringList = 9,
        Point = 10
    };

    // Null name, group -1, type 0, scope 1 (never written back), both flags off.
    VariableDef();
    // A null or empty name leaves the name null.
    VariableDef(const char *name, int group, int type, int scope, bool skipSave, bool exportable);
    // The name as Latin-1; an empty text gives an empty, non-null name.
    VariableDef(const QString &name, int group, int type, int scope, bool skipSave, bool exportable);
    VariableDef(const VariableDef &other);
    VariableDef &operator=(const VariableDef &other);
    virtual ~VariableDef();

    // Empty (and null) for a null name.
    QString name() const;
    int group() const { return m_group; }
    int type() const { return m_type; }
    int scope() const { return m_scope; }
    bool skipSave() const { return m_skipSave; }
    bool exportable() const { return m_exportable; }

    // A member of a numbered family: "%1" in the name replaced by n. Members are never
    // exported on their own.
    VariableDef indexed(int n) const;

    // The program's name of a type code ("String", "Int", ...); empty for an unknown code.
    static QString typeName(int type);

private:
    void setName(const char *name, int length);

    QByteArray m_name;
    int m_group = -1;
    int m_type = Invalid;
    int m_scope = 1;
    bool m_skipSave = false;
    bool m_exportable = false;
};

} // namespace Util
} // namespace Orvan
