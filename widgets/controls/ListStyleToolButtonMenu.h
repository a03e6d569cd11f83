#pragma once

#include "widgets/controls/ToolButtonMenu.h"

#include <QPointer>
#include <QTextListFormat>

namespace Orvan {
namespace OrvanWidgets {

class Action;

// The bullet and numbering styles of the text editors. Choosing a checked style again
// reports style 0 (no list).
class ListStyleToolButtonMenu : public UIUtil::ToolButtonMenu
{
    Q_OBJECT
public:
    explicit ListStyleToolButtonMenu(QWidget *parent);
    ~ListStyleToolButtonMenu() override;

    // The button and all entries.
    void setEnabled(bool enabled);
    // The entries in menu order, null once destroyed.
    QList<QAction *> entries() const;

signals:
    void styleActivated(QTextListFormat::Style style);

public slots:
    // A style of the menu checks its entry alone and shows it, silently; 0 unchecks all and
    // shows the disc entry; any other value changes nothing.
    void setStyle(int style);
    void handleBulletDiscActivated(bool on);
    void handleBulletSquareActivated(bool on);
    void handleBulletCircleActivated(bool on);
    void handleDecimalActivated(bool on);
    void handleAlphaLowerActivated(bool on);
    void handleAlphaUpperActivated(bool on);
    void handleRomanLowerActivated(bool on);
    void handleRomanUpperActivated(bool on);

private:
    void report(QTextListFormat::Style style, bool on);

    static const int EntryCount = 8;
    QPointer<Action> m_entries[EntryCount];
};

} // namespace OrvanWidgets
} // namespace Orvan
