// The check's report: lines for a person, record texts and paths in them with their
// control bytes escaped, or one JSON document (docs/check.schema.json).
#pragma once

#include <string>

#include "core/check/integrity_check.h"

std::string CheckReportText(const CheckResult& result);
std::string CheckReportJson(const CheckResult& result);

// The findings as text lines for a person, "  " before each, "… and M more" after the last
// one kept of a kind that had more; the export prints its findings the same way.
std::string FindingLines(const CFindings& findings);
