// Ids of the texts in the resource library's string table. Bubble-help texts
// use the id of the control they describe and are not listed here.
#pragma once

namespace vyx {

inline constexpr int kStrMainWindowNotCreated = 601;  // the main frame window cannot be made
inline constexpr int kStrMainWindowNotPlaced = 602;   // the main frame window cannot be placed
inline constexpr int kStrHelpNotAvailable = 604;      // no help instance could be made
inline constexpr int kStrHelpLoadError = 605;         // help error 8199: help is switched off
inline constexpr int kStrHelpError = 606;             // any other help error
inline constexpr int kStrHelpErrorTitle = 607;        // title of the two help errors
inline constexpr int kStrMainClassName = 609;         // class name of the main client window
inline constexpr int kStrHookTitle = 611;             // title of the hook library's message boxes
inline constexpr int kStrTitleStartup = 612;          // program title while the main window is made
inline constexpr int kStrFrameTitle = 614;            // title of the main frame window
inline constexpr int kStrAlreadyRunning = 615;        // a second copy was started
inline constexpr int kStrFontDialogTitle = 616;       // font dialog title
inline constexpr int kStrDirDialogTitle = 617;        // directory dialog title
inline constexpr int kStrFileDialogTitle = 618;       // file dialog title
inline constexpr int kStrDirDialogOk = 619;           // OK text of the directory dialog
inline constexpr int kStrFileDialogOk = 620;          // OK text of the file dialog
inline constexpr int kStrTitle = 622;                 // program title of message boxes

}  // namespace vyx
