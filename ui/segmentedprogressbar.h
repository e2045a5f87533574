#pragma once

#include <QProgressBar>

namespace ui {

// A horizontal progress bar drawn in separate blocks, sunken, with no text.
// It reports every mouse press with its button, keys held and position.
class SegmentedProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit SegmentedProgressBar(QWidget* parent);

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace ui
