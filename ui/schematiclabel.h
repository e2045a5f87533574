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

    // For assistive technology only; nothing of it is painted. The reading
    // prefix goes before the caption ("A0" makes a level label read "A0 : 1");
    // memory cells are selectable, and the selected one is told apart.
    void setReadingPrefix(const QString& prefix) { readingPrefix_ = prefix; }
    QString readingPrefix() const { return readingPrefix_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isSelectable() const { return selectable_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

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
    QString readingPrefix_;
    bool selectable_ = false;
    bool selected_ = false;
};

} // namespace ui
