#pragma once

#include "framework/options/SettingsContainer.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

namespace Orvan {
namespace ZoteroOptionsUI {

class ZoteroOptionsSignaller;

// Makes "zoteroconnections" and "showzoteroviewer" known to the catalogue of setting
// definitions; start-up calls it with the other libraries' registrations.
void registerVariables();

// One linked account of the online reference library: its connection number and name.
using ZoteroConnectionEntry = QPair<int, QString>;
using ZoteroConnectionList = QList<ZoteroConnectionEntry>;

// The online reference library's options: the linked accounts ("zoteroconnections", group 26)
// and whether its panel shows ("showzoteroviewer", group 7).
class ZoteroOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    ZoteroOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ZoteroOptionsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);

    // Entries of the stored text "number;name,number;name"; malformed entries are skipped.
    ZoteroConnectionList zoteroConnectionsList();
    // Names lose "," and ";"; an unchanged list writes nothing and announces nothing.
    void setZoteroConnectionsList(const ZoteroConnectionList &list);

    // The typed change signals, created on first use as a child of the store.
    ZoteroOptionsSignaller *signaller();

private:
    QPointer<ZoteroOptionsSignaller> m_signaller;
};

} // namespace ZoteroOptionsUI
} // namespace Orvan
