#pragma once

#include <QColor>
#include <QObject>

namespace Orvan {
namespace MMViewOptionsUI {

class MMViewOptionsContainer;

// Turns a change of the settings store into one typed signal per map view option, carrying
// the option's current value. Whoever creates it connects the store's change signal to
// handleVariableChanged.
class MMViewOptionsSignaller : public QObject
{
    Q_OBJECT
public:
    explicit MMViewOptionsSignaller(const MMViewOptionsContainer *options, QObject *parent = nullptr);
    ~MMViewOptionsSignaller() override;

signals:
    void activeItemColorChanged(const QColor &colour);
    void activeItemLineWidthChanged(int width);
    void ideaMaxIconSizeChanged(int size);
    void restrictIdeaIconSizeChanged(bool on);
    void autoTransparencyIdeaIconChanged(bool on);
    void ideaIconInBackgroundChanged(bool on);
    void ideaIconBrightnessChanged(double brightness);
    void linkByHoverTimeChanged(int tenths);
    void maxZoomFactorChanged(double factor);
    void minZoomFactorChanged(double factor);
    void animateOpacityOfSelectedItemsChanged(bool on);

public slots:
    void handleVariableChanged(int group, const QString &name);

private:
    const MMViewOptionsContainer *m_options;
};

} // namespace MMViewOptionsUI
} // namespace Orvan
