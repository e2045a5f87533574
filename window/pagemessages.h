#pragma once

#include <string_view>

// What the browser edition says of itself: its name once installed, its
// title in a learning platform, what it shows in place of the window when
// the program cannot run, its advice on a device held upright, and its
// lines under the window in a learning platform. The page carries the
// first from its build on, since they must show where script or
// WebAssembly, and so the program, is missing; the lines come from the
// program. With them, the page's own numbers: a finger's reach and the
// width of an upright phone (the desktop has neither).
namespace window {

// What went wrong, then what to try.
struct PageMessage {
    std::string_view what;
    std::string_view advice;
};

// The name of the installed page, as the desktop's menu entry has it.
inline constexpr std::string_view pageName = "Mémoires";

// The title a learning platform lists the package under, in its course and
// its gradebook.
inline constexpr std::string_view packageTitle = "Mémoires - association simple de mémoires";

// Script is off: the page can do nothing, and says so in the page itself.
inline constexpr std::string_view noScriptMessage =
    "Mémoires a besoin de JavaScript. Activez JavaScript pour cette page, ou ouvrez-la dans un "
    "autre navigateur.";

// Above the window on a touch screen held upright, too narrow to show it
// at a useful size; the window stays usable beneath it.
inline constexpr std::string_view turnDeviceMessage =
    "Tournez l'appareil à l'horizontale : la fenêtre sera plus grande.";

// WebAssembly is missing from the browser: turned off (Lockdown Mode on an
// iPad or a Mac turns it off) or too old to have it.
inline constexpr PageMessage noWebAssemblyMessage{
    "Ce navigateur ne peut pas faire fonctionner Mémoires : il n'a pas WebAssembly.",
    "Ouvrez la page dans un autre navigateur à jour. Sur un iPad ou un Mac, désactivez le mode "
    "Isolement pour ce site."};

// The program could not be loaded or started: a network error, a damaged
// file, a browser that refuses to run it.
inline constexpr PageMessage notLoadedMessage{
    "Le programme n'a pas pu être chargé.",
    "Rechargez la page. Si cela ne suffit pas, ouvrez-la dans un autre navigateur ; sur un iPad "
    "ou un Mac, désactivez le mode Isolement pour ce site."};

// The program stopped on an internal error after it had started.
inline constexpr PageMessage stoppedMessage{
    "Le programme s'est arrêté sur une erreur interne.",
    "Rechargez la page pour recommencer : les réponses données sont perdues. Si l'erreur revient, "
    "ouvrez la page dans un autre navigateur."};

// The same, in a learning platform that holds the answers up to its last
// accepted save: they are not lost, and the way back is the platform's.
inline constexpr PageMessage stoppedInPlatformMessage{
    "Le programme s'est arrêté sur une erreur interne.",
    "Les réponses sont conservées par la plateforme jusqu'au dernier enregistrement qu'elle a "
    "accepté. Ouvrez de nouveau l'activité depuis la plateforme pour continuer. Si l'erreur "
    "revient, ouvrez-la dans un autre navigateur."};

// Under the window, read as a status, while the learning platform does not
// save the run (a refused save, a network down); it goes once a save is
// accepted again.
inline constexpr std::string_view notSavingMessage =
    "La plateforme n'enregistre pas vos réponses en ce moment. Gardez cette page ouverte et "
    "vérifiez la connexion au réseau ; si ce message reste affiché, prévenez l'enseignant.";

// Under the window when the learning platform records nothing of the run:
// an attempt it opened already finished, a preview, a session it refused.
inline constexpr std::string_view finishedAttemptMessage =
    "Cette tentative est terminée : ce parcours n'est pas enregistré. Pour en commencer une "
    "nouvelle, revenez à la page de l'activité sur la plateforme et demandez une nouvelle "
    "tentative.";
inline constexpr std::string_view previewMessage =
    "Aperçu : ce parcours n'est pas enregistré sur la plateforme.";
inline constexpr std::string_view sessionRefusedMessage =
    "Ce parcours n'est pas enregistré : la plateforme a refusé de l'ouvrir. Ouvrez de nouveau "
    "l'activité depuis la plateforme.";

// A finger or a pen lands less precisely than the mouse, on controls drawn
// for a mouse: a tap on the window's face, off every control, goes to the
// nearest control that takes a click or a press when it lands within this
// many pixels of that control's edge and nearer to it than to any other
// control. Pixels of the page as it shows (CSS pixels of the viewport), not
// of the window's layout: the drawing is scaled to fit the screen, a finger
// is not.
inline constexpr int touchReach = 24;

// A touch screen held upright and narrower than this (in CSS pixels) shows
// the drawing at well under its size: the page suggests turning it.
inline constexpr int uprightNarrowWidth = 600;

} // namespace window
