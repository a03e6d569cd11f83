/*
 * Builds the pages of one dialog opening and forwards the dialog's requests to them in page order.
 * The constructor sorts the factories, skips disabled ones and stores factory, page, widget and
 * container together, so one index addresses all four. Containers belong to the set, factories do
 * not and must outlive it, and a page widget belongs to its parent if it has one.
 */
#include "framework/pages/SettingsPageSet.h"

#include "framework/options/SettingsContainer.h"
#include "framework/pages/SettingsSubDialog.h"
#include "framework/pages/SettingsSubDialogFactory.h"

#include <QWidget>

#include <utility>

namespace Orvan {
namespace OrvanUtil {

SettingsPageSet::SettingsPageSet(bool optionsPages, Util::VariableContainer *store, UIUtil::VariableTable *table,
                                 QObject *document, QWidget *parent)
{
    const QVector<SettingsSubDialogFactory *> factories = orderedFactories(optionsPages);
    for (SettingsSubDialogFactory *factory : factories) {
        if (!factory->isEnabled())
            continue;
        Entry entry;
        entry.factory = factory;
        // The container comes before the page because createPage receives it. Moving the entry
        // later moves only the owning pointer, so the address the page was given stays valid.
        entry.container.reset(factory->createSettingsContainer(store, table));
        entry.page = factory->createPage(entry.container.get(), document, parent);
        // A factory that makes no page leaves no entry, and its container is freed here; later
        // loops can use the page pointer without a null check.
        if (!entry.page)
            continue;
        entry.widget = entry.page->widget();
        m_pages.push_back(std::move(entry));
    }
}

SettingsPageSet::~SettingsPageSet()
{
    // Pages first: they may still hold their containers.
    for (Entry &entry : m_pages) {
        // The QPointer is null if the widget has already been deleted, for instance by its parent,
        // which prevents a second delete.
        if (entry.widget && !entry.widget->parentWidget())
            delete entry.widget.data();
    }
}

QVector<SettingsSubDialogFactory *> SettingsPageSet::orderedFactories(bool optionsPages)
{
    QVector<SettingsSubDialogFactory *> list = SettingsSubDialogFactory::factories(optionsPages);
    // An exchange sort: each position takes any later factory of a smaller number.
    for (int i = 0; i < list.size(); ++i) {
        // Equal numbers can change places: pages 5a, 5b, 3 become 3, 5b, 5a, because the first
        // swap moves 5a to the end. Another sort could order such pages differently.
        for (int j = i + 1; j < list.size(); ++j) {
            if (list.at(j)->pageNumber() < list.at(i)->pageNumber())
                std::swap(list[i], list[j]);
        }
    }
    return list;
}

SettingsSubDialogFactory *SettingsPageSet::factory(int index) const
{
    // An index outside the range, including the -1 of currentIndex(), gives null.
    return index >= 0 && index < count() ? m_pages[size_t(index)].factory : nullptr;
}

SettingsSubDialog *SettingsPageSet::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[size_t(index)].page : nullptr;
}

UIUtil::SettingsContainer *SettingsPageSet::container(int index) const
{
    return index >= 0 && index < count() ? m_pages[size_t(index)].container.get() : nullptr;
}

int SettingsPageSet::indexOfPageNumber(int pageNumber) const
{
    if (m_pages.empty())
        return -1;
    int found = 0;
    // The loop runs on after a match, so the last one wins: with numbers 2, 4, 4, asking for 4
    // gives index 2 and asking for 9 gives 0.
    for (int i = 0; i < count(); ++i) {
        if (m_pages[size_t(i)].factory->pageNumber() == pageNumber)
            found = i;
    }
    return found;
}

bool SettingsPageSet::showPage(int index)
{
    if (m_pages.empty())
        return false;
    // With three pages, -5 becomes 0 and 7 becomes 2. The empty case is handled above because the
    // upper bound would be -1.
    index = qBound(0, index, count() - 1);
    SettingsSubDialog *target = m_pages[size_t(index)].page;
    if (!target->canShow())
        return false;
    // Set before activated(), so a page that asks for the current index there already finds
    // itself.
    m_current = index;
    target->activated();
    return true;
}

void SettingsPageSet::applyAll()
{
    for (Entry &entry : m_pages)
        entry.page->apply();
}

void SettingsPageSet::loadFromDocumentSettings(int parts, Document::DocumentSettings *settings)
{
    for (Entry &entry : m_pages) {
        // Parts 5 reaches the pages with flag 1 or 4; flag 0 never matches.
        if (entry.page->settingsFlags() & parts)
            entry.page->loadFromDocumentSettings(settings);
    }
}

void SettingsPageSet::applyToDocumentSettings(Document::DocumentSettings *settings)
{
    for (Entry &entry : m_pages)
        entry.page->applyToDocumentSettings(settings);
}

bool SettingsPageSet::requiresCloseDown() const
{
    for (const Entry &entry : m_pages) {
        if (entry.page->requiresCloseDown())
            return true;
    }
    return false;
}

QStringList SettingsPageSet::closeDownSettings() const
{
    // May be empty although requiresCloseDown() is true, since a page can ask for a restart
    // without naming a setting.
    QStringList settings;
    for (const Entry &entry : m_pages) {
        for (const QString &setting : entry.page->closeDownSettings()) {
            if (!settings.contains(setting))
                settings.append(setting);
        }
    }
    return settings;
}

void SettingsPageSet::dialogClosed()
{
    for (Entry &entry : m_pages)
        entry.factory->dialogClosed();
}

} // namespace OrvanUtil
} // namespace Orvan
