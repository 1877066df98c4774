/*
 * Ties the About box to its template through the id IDD_ABOUTBOX.
 */
#include "compact/about_dlg.h"

#include "compact/resource_ids.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
