#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A label of the schematic. It paints its whole box in its colour unless
// transparent, fits its box to its caption unless fixed-size, and reports a
// left press and release over it as a click, with the press's number in a
// double click; the window's rules decide what a second press counts for.
class SchematicLabel : public QLabel {
    Q_OBJECT
public:
    SchematicLabel(const QString& caption, bool fixedSize, QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

    void setTransparent(bool transparent);
    bool isTransparent() const { return transparent_; }

    bool isFixedSize() const { return fixedSize_; }

    // For assistive technology only; nothing of it is painted. A label told
    // whether it is selected (a memory cell) is a selectable one.
    bool isSelectable() const { return selectable_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

signals:
    void clicked(int pressNumber);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor colour_;
    bool transparent_ = false;
    bool fixedSize_ = false;
    bool pressed_ = false;
    int pressNumber_ = 1;
    bool selectable_ = false;
    bool selected_ = false;
};

} // namespace ui
