#pragma once

#include <QWidget>

namespace ui {

// The surface the schematic and the question area are drawn on, in the
// drawing's face colour. It paints that colour itself: some desktop styles
// turn off the background of a scroll area's content, which would leave the
// drawing's light face on the desktop's dark one.
class SchematicCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SchematicCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ui
