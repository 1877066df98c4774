// The check's report: lines for a person, or one JSON document (docs/check.schema.json).
#pragma once

#include <string>

#include "check/integrity_check.h"

std::string CheckReportText(const CheckResult& result);
std::string CheckReportJson(const CheckResult& result);

// The findings as text lines, "  " before each, "… and M more" after the last one kept of
// a kind that had more; the export prints its findings the same way.
std::string FindingLines(const CFindings& findings);
