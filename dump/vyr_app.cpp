/*
 * Reads the five configured class names when the application object is built, and maps a priority
 * number to one of them or to a fixed word.
 */
#include "dump/vyr_app.h"

namespace {

constexpr LPCSTR kSection = "Vyr";
constexpr LPCSTR kPriorityKeys[] = {"AL", "AM", "AN", "AO", "AP"};
constexpr WORD kAutomatic = 50;
constexpr WORD kFirstClass = 51;
constexpr WORD kLastClass = 55;

}  // namespace

CVyrApp::CVyrApp() {
  m_pszHelpFilePath = "VYR.HLP";
  // Must be set before the loop below, since CWinApp::GetProfileString reads from the profile
  // named here.
  m_pszProfileName = "VYR.INI";
  for (size_t i = 0; i < std::size(kPriorityKeys); ++i) {
    m_strPriorityNames[i] = GetProfileString(kSection, kPriorityKeys[i]);
  }
}

CVyrApp::~CVyrApp() = default;

CString CVyrApp::PriorityText(WORD priority) const { return CString(PriorityTextView(this, priority)); }

std::string_view PriorityTextView(const CVyrApp* app, WORD priority) {
  if (priority == kAutomatic) return "Automatic";
  if (priority < kFirstClass || priority > kLastClass) return "Finished";
  // 55 is the first key read, "AL"; 51 the last, "AP".
  return app ? app->m_strPriorityNames[kLastClass - priority].view() : std::string_view();
}

const CVyrApp* CurrentVyrApp() { return dynamic_cast<const CVyrApp*>(AfxGetApp()); }
