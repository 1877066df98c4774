/*
 * Builds the About dialog from the IDD_ABOUTBOX resource template.
 */
#include "app/about_dlg.h"

#include "app/resource_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
