#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace ui {

// A panel with a raised one-pixel bevel: highlight along the top and left
// edges, shadow along the bottom and right, its colour inside and an optional
// caption centred across and down.
class PanelWidget : public QWidget {
    Q_OBJECT
public:
    PanelWidget(const QString& caption, const QColor& colour, QWidget* parent);

    QString caption() const { return caption_; }
    QColor colour() const { return colour_; }
    void setCaptionStyle(const QFont& font, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QColor colour_;
    QFont captionFont_;
    QColor captionColour_;
};

} // namespace ui
