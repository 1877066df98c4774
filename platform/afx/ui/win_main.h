// The framework's start-up and end of a program.
#pragma once

// Stands for AfxWinMain: installs the window layer's message boxes, runs the application
// object's InitInstance and its message loop, reports the program's end to the window
// layer's driver (platform/win/user/driver.h), and gives the exit status. A program whose
// InitInstance made no main window ends at once with status 1, after saying so on
// standard error. Starting the automation is the program's, before it calls this.
int AfxWinMain();
