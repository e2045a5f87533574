#pragma once

#include <QColor>
#include <QLabel>

namespace ui {

// A label of the schematic. It paints its whole box in its colour unless
// transparent, fits its box to its caption unless fixed-size, and reports a
// click only for a left press and release over it: the second press of a
// double click does not count, so a quick double click toggles a bit once.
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

signals:
    void clicked();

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
};

} // namespace ui
