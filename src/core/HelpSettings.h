// The program's help: its settings of the help engine, and the one engine every help page opens through.
#pragma once

class UniHelpEngine;

// The program's settings: a window of 800 x 400, 80 pixels right of and below the main window
// (which this opens when it is not open yet) as far as its screen allows, the shipped Help
// folder, its Home page and title.
void applyHelpSettings(UniHelpEngine& engine);

// The program's engine (UniHelpGlobals::UniHelp), made and set up on first use.
UniHelpEngine* programHelpEngine();
