#pragma once

#include <QToolBar>

#include <functional>

namespace Orvan {
namespace FindLib {

// The find tool bar that text windows put among their tool bars: it asks for a text and
// reports each search. The language library makes the bars and registers its maker at
// start-up; until then a window simply has no find bar.
class FinderToolBarIF : public QToolBar
{
    Q_OBJECT
public:
    // Flags of findClicked: 1 whole words, 2 case sensitive, 4 forwards, 8 mark all.
    enum FindFlag { WholeWords = 1, CaseSensitive = 2, Forwards = 4, MarkAll = 8 };

    using Creator = std::function<FinderToolBarIF *(QWidget *parent, const QString &title, int buttonSize)>;

    FinderToolBarIF(const QString &title, QWidget *parent);
    ~FinderToolBarIF() override;

    // Replaces any earlier maker; an empty one leaves windows without a find bar again.
    static void setCreator(const Creator &creator);
    // A new bar, or null while no maker is registered.
    static FinderToolBarIF *create(QWidget *parent, const QString &title, int buttonSize);

signals:
    void findClicked(const QString &text, int flags);
    void clearClicked();
};

} // namespace FindLib
} // namespace Orvan
