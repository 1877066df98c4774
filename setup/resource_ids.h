// The numbers of setup's resources.
#pragma once

constexpr unsigned IDD_PATH = 1001;     // the destination path dialog
constexpr unsigned IDD_GAUGE = 1002;    // the copy progress gauge
constexpr unsigned IDD_SUCCESS = 1003;  // the outcome after a successful installation
constexpr unsigned IDD_FAILURE = 1004;  // the outcome after a failed one
constexpr unsigned IDB_TITLE = 102;     // the title picture of the main window
constexpr unsigned IDI_MAIN = 1;        // the icon group MAIN, the program's icon

// The controls of the dialogs.
constexpr int IDC_PATH_EDIT = 3;
constexpr int IDC_READ_INTRODUCTION = 3;
