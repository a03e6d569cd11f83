#pragma once

#include "framework/options/VariableTable.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace Orvan {
namespace Document {
class DocumentSettings;
}
namespace Util {
class VariableContainer;
}
namespace UIUtil {
class SettingsContainer;
}

namespace OrvanUtil {

class SettingsSubDialog;
class SettingsSubDialogFactory;

// The pages of one opening of a settings dialog, kept apart from the dialog's widgets:
// made from the enabled factories of one kind in page-number order, each over a fresh
// container, and driven through the page protocol. Each opening makes a new set, so a
// page always starts from the current values.
class SettingsPageSet
{
public:
    // Program-options pages get containers over store and table; document-settings
    // pages get the document. Pages are made as children of parent; pages without a
    // parent widget when the set goes are deleted with it, like the containers.
    SettingsPageSet(bool optionsPages, Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table,
                    QObject *document, QWidget *parent);
    ~SettingsPageSet();

    SettingsPageSet(const SettingsPageSet &) = delete;
    SettingsPageSet &operator=(const SettingsPageSet &) = delete;

    // The live factories of one kind by ascending page number. A factory moves before
    // an earlier one only when its number is strictly smaller.
    static QVector<SettingsSubDialogFactory *> orderedFactories(bool optionsPages);

    int count() const { return int(m_pages.size()); }
    SettingsSubDialogFactory *factory(int index) const;
    SettingsSubDialog *page(int index) const;
    Orvan::UIUtil::SettingsContainer *container(int index) const;

    // The page whose factory has the number (the last such page), else the first page;
    // -1 without pages.
    int indexOfPageNumber(int pageNumber) const;
    // Makes the page (index clamped to the pages) current when its canShow() agrees,
    // then tells it so; false leaves the current page as it was.
    bool showPage(int index);
    // -1 until a page has been shown.
    int currentIndex() const { return m_current; }

    // apply() on every page in order.
    void applyAll();
    // Imported document settings reach the pages whose flags share a bit with parts.
    void loadFromDocumentSettings(int parts, Orvan::Document::DocumentSettings *settings);
    // Every page writes its controls into the record (settings export).
    void applyToDocumentSettings(Orvan::Document::DocumentSettings *settings);
    // True when an applied change needs a restart of the program.
    bool requiresCloseDown() const;
    // The settings the pages named as waiting for a restart, each once, in page order.
    QStringList closeDownSettings() const;
    // Tells every factory of the set that the dialog closed.
    void dialogClosed();

private:
    struct Entry
    {
        SettingsSubDialogFactory *factory = nullptr;
        SettingsSubDialog *page = nullptr;
        QPointer<QWidget> widget;
        std::unique_ptr<Orvan::UIUtil::SettingsContainer> container;
    };

    std::vector<Entry> m_pages;
    int m_current = -1;
};

} // namespace OrvanUtil
} // namespace Orvan
