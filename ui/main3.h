#pragma once

#include "bench/memsystem.h"
#include "quiz/questionarea.h"
#include "quiz/questionnaire.h"
#include "ui/controltable.h"

#include <QMainWindow>

#include <array>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

namespace ui {
class SchematicLabel;
class SegmentedProgressBar;
class ShapeWidget;
} // namespace ui

// The one window: the drawn bench on the left, the questionnaire on the
// right. It owns the bench model and the questionnaire engine; its handlers
// call them and redraw what they report. No rule of the hardware or of the
// scoring lives here.
class TmainFrm : public QMainWindow, private quiz::QuestionArea {
    Q_OBJECT
public:
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    const bench::MemSystem& bench() const { return bench_; }
    const quiz::Questionnaire& questionnaire() const { return questionnaire_; }
    // The window's hint setting: while off, no balloon shows but textBtn's.
    bool showHint() const { return showHint_; }

    // The size the schematic and the question area need, in pixels at 96 dpi.
    static constexpr QSize layoutSize{792, 571};

    // Handlers, named after their control and event.
    void FormCreate();
    void addressBitClick(int bit); // Label3Click .. Label7Click (A0..A4), Label40Click (A5)
    void dataBitClick(int bit);    // d0Click .. d7Click, shared with Label116 .. Label123
    void rClick();
    void wClick();
    void textBtnClick();
    void Timer1Timer();
    void validBtnClick(QObject* sender);
    void ProgressBar2MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                               int x, int y);
    void correction(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireControl(const ui::ControlSpec& spec, QWidget* widget);
    void redrawBench();
    void showRefusal(const bench::BenchRejection& refusal);

    // quiz::QuestionArea, mirrored onto the question area's controls.
    std::string answerText() const override;
    void setAnswerText(const std::string& text) override;
    void setAnswerVisible(bool visible) override;
    void setValidateVisible(bool visible) override;
    void setQuestionText(const std::string& text) override;
    void setProgress(int position) override;
    void setProgressHint(const std::string& hint) override;
    void setDot(int index, quiz::DotState state) override;
    void appendToCaption(const std::string& suffix) override;

    bench::MemSystem bench_;
    quiz::Questionnaire questionnaire_;
    bool showHint_ = true;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::array<ui::SchematicLabel*, bench::addressBitCount> addressLevels_{}; // a0..a5
    std::array<ui::SchematicLabel*, bench::dataBitCount> dataLevels_{};       // d0..d7
    std::array<ui::SchematicLabel*, bench::cellsPerChip> mem1Cells_{};
    std::array<ui::SchematicLabel*, bench::cellsPerChip> mem2Cells_{};
    std::array<ui::ShapeWidget*, quiz::questionCount> dots_{};
    std::array<QWidget*, 2> addressBus_{}; // Shape16, Shape23
    QWidget* dataBus_ = nullptr;           // Shape17
    ui::SchematicLabel* rwLevel_ = nullptr;
    ui::SchematicLabel* readLabel_ = nullptr;
    ui::SchematicLabel* writeLabel_ = nullptr;
    ui::SchematicLabel* dec1_ = nullptr;
    ui::SchematicLabel* dec2_ = nullptr;
    ui::SchematicLabel* questionLbl_ = nullptr;
    QLineEdit* repEdt_ = nullptr;
    QPushButton* validBtn_ = nullptr;
    ui::SegmentedProgressBar* progressBar_ = nullptr;
    QToolButton* textBtn_ = nullptr;
    QTimer* timer_ = nullptr;
};
