#pragma once

// A window as a learner uses it, on a recording view: clicks the schematic
// into the state the answer key gives, types its text, presses "valider".
// Shared by the window's tests that play whole runs.
#include "../quiz/answerkey.h"
#include "recordingview.h"

#include "window/windowbehaviour.h"
#include "window/windowrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class Learner {
public:
    Learner() { rules.FormCreate(); }

    void answer(int k, bool good) {
        ASSERT_EQ(rules.questionnaire().questionNum(), k);
        bench::MemSystem wanted = rules.bench();
        std::string box = view.at(rows.repEdt).text;
        answerkey::answer(k, good, wanted, box);
        reach(wanted);
        view.at(rows.repEdt).text = box;
        rules.click(rows.validBtn);
    }

    // Answers from the question on screen up to `last`, right unless `good`
    // says otherwise.
    void answerUpTo(
        int last, const std::function<bool(int)>& good = [](int) { return true; }) {
        for (int k = rules.questionnaire().questionNum(); k <= last; ++k) {
            answer(k, good(k));
        }
    }

    void setAddress(int systemAddress) {
        rules.rClick();
        for (int bit = 0; bit < bench::addressBitCount; ++bit) {
            if (rules.bench().addressBit(bit) != ((systemAddress >> bit) & 1)) {
                rules.addressBitClick(bit);
            }
        }
    }

    void writeByte(int systemAddress, int value) {
        setAddress(systemAddress);
        rules.wClick();
        for (int bit = 0; bit < bench::dataBitCount; ++bit) {
            if (rules.bench().dataBit(bit) != ((value >> bit) & 1)) {
                rules.dataBitClick(bit);
            }
        }
    }

    RecordingView view;
    window::WindowBehaviour rules{view, ","}; // a French window: "83,3"
    const window::WindowRows rows;

private:
    // Clicks the bench into `target`: each cell that differs written in
    // turn, then the address in read phase, then the phase.
    void reach(const bench::MemSystem& target) {
        for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
            for (int index = 0; index < bench::cellsPerChip; ++index) {
                if (rules.bench().cell(chip, index) != target.cell(chip, index)) {
                    writeByte((chip == bench::Chip::Mem2 ? bench::cellsPerChip : 0) + index,
                              target.cell(chip, index));
                }
            }
        }
        setAddress(target.systemAddress());
        if (target.rw() == 0) {
            rules.wClick();
        }
        ASSERT_EQ(rules.bench(), target);
    }
};
