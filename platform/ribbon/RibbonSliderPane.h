#pragma once

#include <QWidget>

class QSlider;
class QToolButton;

namespace Orvan {
namespace RibbonKit {

// A slider for the status bar, with optional "−" and "+" buttons that move it by one step, as
// for the zoom. valueChanged() comes from the user and from setSliderPosition alike; a caller
// that mirrors a value without feedback blocks the pane's signals.
class RibbonSliderPane : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonSliderPane(QWidget *parent = nullptr);
    ~RibbonSliderPane() override;

    // Shows or hides the "−" and "+" buttons.
    void setScrollButtons(bool on);
    bool hasScrollButtons() const;

    void setRange(int minimum, int maximum);
    int minimum() const;
    int maximum() const;
    void setSingleStep(int step);
    int singleStep() const;
    void setPageStep(int step);
    int pageStep() const;

    void setSliderPosition(int position);
    int sliderPosition() const;
    int value() const;

    QSlider *slider() const { return m_slider; }

public slots:
    void setValue(int value);

signals:
    void valueChanged(int value);

private:
    QToolButton *m_decrease;
    QSlider *m_slider;
    QToolButton *m_increase;
};

} // namespace RibbonKit
} // namespace Orvan
