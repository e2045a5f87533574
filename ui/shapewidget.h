#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A drawn shape: a rectangle with a one-pixel outline, or a circle inscribed
// in its box. A box one pixel wide or high draws as a line, one two pixels
// high as a solid bar, both in the outline colour.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(bool circle, const QColor& fill, const QColor& outline, QWidget* parent);

    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool circle_;
    QColor fill_;
    QColor outline_;
};

} // namespace ui
