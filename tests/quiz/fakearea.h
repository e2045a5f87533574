/*
 * Records what a quiz::QuestionArea would show. Each setter stores its value in a public field,
 * which tests read for the final state. It also appends one line to calls, which tests compare to
 * check the order of updates. The field defaults match the layout before the engine's first call.
 * Tests clear calls between steps to isolate one step's output.
 */
#pragma once

#include "quiz/questionarea.h"
#include "quiz/questiontable.h"

#include <array>
#include <string>
#include <vector>

// Stands in for the window's question area: keeps what each control would
// show and logs every call, in order, as one readable line.
class FakeArea : public quiz::QuestionArea {
public:
    static constexpr const char* layoutHint = "Barre de progression des bonnes réponses";

    std::string text;
    bool answerVisible = true;
    bool validateVisible = true;
    std::string label;
    int progress = 0;
    // This default lets tests check that nothing touched the hint before the first press.
    std::string hint = layoutHint;
    std::array<quiz::DotState, quiz::questionCount> dots{};
    std::string caption = "Mémoires";
    std::vector<std::string> calls;

    // Reading the box logs nothing, so calls shows only what the engine changes.
    std::string answerText() const override { return text; }
    void setAnswerText(const std::string& t) override {
        text = t;
        calls.push_back("box text=" + t);
    }
    void setAnswerVisible(bool visible) override {
        answerVisible = visible;
        calls.push_back(visible ? "box shown" : "box hidden");
    }
    void setValidateVisible(bool visible) override {
        validateVisible = visible;
        calls.push_back(visible ? "button shown" : "button hidden");
    }
    void setQuestionText(const std::string& t) override {
        label = t;
        calls.push_back("label=" + t);
    }
    void setProgress(int position) override {
        progress = position;
        calls.push_back("bar=" + std::to_string(position));
    }
    void setProgressHint(const std::string& h) override {
        hint = h;
        calls.push_back("hint=" + h);
    }
    void setDot(int index, quiz::DotState state) override {
        // at() throws std::out_of_range for an index outside 0 to 41 instead of writing past the
        // array.
        dots.at(static_cast<std::size_t>(index)) = state;
        calls.push_back("dot " + std::to_string(index) + "=" + name(state));
    }
    void appendToCaption(const std::string& suffix) override {
        caption += suffix;
        calls.push_back("caption+=" + suffix);
    }

    static std::string name(quiz::DotState state) {
        switch (state) {
        case quiz::DotState::Unanswered:
            return "cream";
        case quiz::DotState::Good:
            return "lime";
        case quiz::DotState::Bad:
            return "red";
        }
        // This is reached only for a value outside the three enumerators.
        return "?";
    }
};
