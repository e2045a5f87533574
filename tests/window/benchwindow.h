#pragma once

#include "recordingview.h"
#include "window/controltable.h"
#include "window/windowbehaviour.h"

#include <string>
#include <string_view>

// The messages of the two refusals, as the dialog shows them.
inline const std::string addressRefusal = "Opération non autorisée :\r\nL`adresse ne doit pas "
                                          "changer au cours d`une phase d`écriture !";
inline const std::string dataRefusal = "Opération non autorisée :\r\nLe bus de données ne peut "
                                       "être modifié en phase de lecture !";

// The window's rules on a recording view, created as the window is.
struct BenchWindow {
    RecordingView view;
    window::WindowBehaviour rules{view, "."};

    BenchWindow() { rules.FormCreate(); }

    static int row(std::string_view name) { return window::rowOf(name).value(); }

    void click(std::string_view name) { rules.click(row(name)); }

    // Runs the 42 questions with empty answers and makes the hidden gesture.
    void openCorrection() {
        for (int question = 0; question < 42; ++question) {
            click("validBtn");
        }
        rules.mouseDown(row("ProgressBar2"), quiz::MouseButton::Left, {.shift = true}, 330, 5);
    }
};
