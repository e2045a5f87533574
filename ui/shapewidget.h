#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A drawn shape: a rectangle with a one-pixel outline, a line (or bar) solid
// in the outline colour, or a circle inscribed in its box. Which one a row of
// the table is, window::isLine says.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    enum class Form { Box, Line, Circle };

    ShapeWidget(Form form, const QColor& fill, const QColor& outline, QWidget* parent);

    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Form form_;
    QColor fill_;
    QColor outline_;
};

} // namespace ui
