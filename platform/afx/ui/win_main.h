// The framework's start-up and end of a program.
#pragma once

// Stands for AfxWinMain: takes the automation from the environment, installs the window
// layer's message boxes, runs the application object's InitInstance and its message loop,
// and gives the exit status. A program whose InitInstance made no main window ends at
// once with status 1, after saying so on standard error.
int AfxWinMain();
