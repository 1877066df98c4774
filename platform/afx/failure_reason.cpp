#include "platform/afx/failure_reason.h"

namespace {

// Each thread reports its own failures.
thread_local LONG currentReason = 0;

}  // namespace

CFailureReason::CFailureReason(LONG osError) : m_previous(currentReason) { currentReason = osError > 0 ? osError : 0; }

CFailureReason::~CFailureReason() { currentReason = m_previous; }

LONG CFailureReason::Current() { return currentReason; }
