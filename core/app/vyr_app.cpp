/*
 * Loads the five priority names when the application object is built and offers them to the dump
 * until the object is destroyed.
 */
#include "core/app/vyr_app.h"

namespace {

constexpr LPCSTR kSection = "Vyr";
constexpr LPCSTR kPriorityKeys[] = {"AL", "AM", "AN", "AO", "AP"};

}  // namespace

CVyrApp::CVyrApp() {
  m_pszHelpFilePath = "VYR.HLP";
  m_pszProfileName = "VYR.INI";
  // The profile name must be set by now, since GetProfileString reads from that file.
  for (size_t i = 0; i < std::size(kPriorityKeys); ++i) {
    m_strPriorityNames[i] = GetProfileString(kSection, kPriorityKeys[i]);
  }
  SetPriorityTextSource(this);
}

CVyrApp::~CVyrApp() { SetPriorityTextSource(nullptr); }

std::string_view CVyrApp::PriorityText(WORD priority) const { return PriorityClassText(m_strPriorityNames, priority); }
