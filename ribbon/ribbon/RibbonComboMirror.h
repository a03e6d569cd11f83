#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QFontComboBox;

namespace Orvan {
namespace RibbonMan {

// A second combo box on the data of a registered one, for a ribbon place the registered box
// cannot take (a widget has one parent). It shares the box's model, copies its help texts,
// passes every signal on as the registered box's own, so that whatever listens to that box
// hears the user's choice, and shows the registered box's current entry: it follows its
// changes, also those made with its signals blocked, each time it is shown or painted.
class RibbonComboMirror : public QObject
{
    Q_OBJECT
public:
    // A QComboBox, or a QFontComboBox for a font box, made with the registered box's parent
    // widget as parent; null when the registered box is gone.
    static QComboBox *create(QComboBox *registered);
    static QFontComboBox *createFont(QFontComboBox *registered);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RibbonComboMirror(QComboBox *mirror, QComboBox *registered);
    static void share(QComboBox *mirror, QComboBox *registered);
    void followRegistered();

    QComboBox *m_mirror;
    QPointer<QComboBox> m_registered;
};

} // namespace RibbonMan
} // namespace Orvan
