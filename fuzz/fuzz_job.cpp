/*
 * Feeds one input at a time to a job of the program and aborts when the result breaks a rule,
 * which a fuzzer sees as a crash. RunJob writes the bytes as the source file, enters the work
 * folder, runs the job, then compares the source and sweeps the folder. An export goes through
 * Export, which walks the source, writes the destination, reads it back and hands it to a check
 * for that format. One static Workspace serves all inputs, so its folder, settings and application
 * object outlive each run.
 */
#include "fuzz/fuzz_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include <csv.h>
#include <libical/ical.h>

#include <rapidjson/document.h>

#include "core/check/check_report.h"
#include "core/job/compact_job.h"
#include "core/export/csv_export.h"
#include "core/export/ics_export.h"
#include "core/export/json_export.h"
#include "core/export/vcf_export.h"
#include "core/app/vyr_app.h"
#include "platform/afx/winapp.h"
#include "platform/win/user/user_host.h"
#include "core/report/progress.h"
#include "tests/prefix/scratch_folder.h"

namespace fuzzing {
namespace {

namespace fs = std::filesystem;

class SilentTarget final : public CProgressLog, public win::UserHost {
 public:
  void Clear() override {}
  void Append(std::string_view) override {}
  int MessageBox(HWND, LPCSTR, LPCSTR, UINT) override { return IDOK; }
  void MessageBeep(UINT) override {}
  void SetWaitCursor(bool) override {}
};

// The folder of this process: the current directory while a job runs (where a
// conversion puts its temporary file) and the prefix, with the profile files a user's
// Windows directory holds; and the application object. Made on the first input and
// removed when the process ends normally.
class Workspace {
 public:
  Workspace() : m_root(testing_support::MakeScratchFolder("vyr-fuzz")) {
    const fs::path windows = m_root / "drive_c" / "WINDOWS";
    fs::create_directories(windows);
    WriteText(windows / "VYR.INI",
              "[Vyr]\r\nI=15\r\nH=3\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    WriteText(windows / "WIN.INI",
              "[intl]\r\nsShortDate=dd.MM.yyyy\r\ns1159=am\r\ns2359=pm\r\nsTime=:\r\niTime=1\r\niTLZero=1\r\n");
    // The order counts: the profile files are written and the variable is set before CVyrApp is
    // made, since its settings come from there.
    m_environment.Set("VYR_PREFIX", m_root.string());
    m_source = (m_root / "source.vyr").string();
    m_destination = (m_root / "destination").string();
    // The application object of the programs, which reads its settings from the prefix.
    m_app = std::make_unique<CVyrApp>();
    SetProgressLog(&m_target);
    win::SetUserHost(&m_target);
  }
  ~Workspace() {
    // Both registrations point into this object, so they are withdrawn before m_target is
    // destroyed.
    SetProgressLog(nullptr);
    win::SetUserHost(nullptr);
    testing_support::RemoveScratchFolder(m_root);
  }

  // Runs `job` with the folder as the current directory. The fuzzer's own relative paths
  // (corpus, artifacts) keep meaning what they meant outside of it.
  template <typename Job>
  void InFolder(Job&& job) const {
    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous < 0 || chdir(m_root.c_str()) != 0) Fail("cannot enter the work folder");
    job();
    if (fchdir(previous) != 0) Fail("cannot return to the previous folder");
    close(previous);
  }

  const std::string& source() const { return m_source; }
  const std::string& destination() const { return m_destination; }

  // Removes every file a run left in the folder (the destination, conversion files
  // under any name), keeping the prefix.
  void Sweep() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(m_root)) {
      // The profile files are written only once, by the constructor, so a later input would run
      // without them if this folder went too.
      if (entry.path().filename() == "drive_c") continue;
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  }

  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
  }

 private:
  static void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) Fail("cannot write a profile file");
  }

  fs::path m_root;
  testing_support::ScopedEnvironment m_environment;
  std::string m_source;
  std::string m_destination;
  std::unique_ptr<CVyrApp> m_app;
  SilentTarget m_target;
};

// A file that cannot be opened reads as empty text. The JSON and table checks reject that;
// ExpectCards accepts it, as its loop never runs.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectJson(const std::string& text) {
  rapidjson::Document document;
  // Without this flag rapidjson lets invalid UTF-8 in strings pass.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  if (document.HasParseError()) Workspace::Fail("the output is not JSON");
}

void ExpectCalendar(const std::string& text) {
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (!calendar) Workspace::Fail("libical cannot parse the calendar");
  // libical recovers from bad lines and notes them in the tree, so a non-null result is not
  // enough; the errors are counted before the tree is freed.
  const bool errors = icalcomponent_count_errors(calendar) > 0;
  icalcomponent_free(calendar);
  if (errors) Workspace::Fail("libical finds errors in the calendar");
}

// Lines of at most 75 octets, each ending in CR LF, none cut inside a UTF-8 character.
void ExpectCards(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find("\r\n", at);
    // The count leaves out CR LF: with at 0 and end 75 the line passes, with end 76 it aborts.
    // Text after the last CR LF gives npos and aborts too.
    if (end == std::string::npos || end - at > 75) Workspace::Fail("a vCard line is too long or not ended");
    if (end + 2 < text.size() && (static_cast<unsigned char>(text[end + 2]) & 0xC0) == 0x80) {
      Workspace::Fail("a vCard line is folded inside a character");
    }
    at = end + 2;
  }
}

// RFC 4180 as libcsv reads it strictly: every row has as many fields as the header row.
void ExpectTable(const std::string& text) {
  struct Rows {
    size_t fields = 0;
    size_t headerFields = 0;
    size_t rows = 0;
    bool uneven = false;
  } rows;
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) Workspace::Fail("libcsv cannot start");
  auto field = [](void*, size_t, void* data) { ++static_cast<Rows*>(data)->fields; };
  auto row = [](int, void* data) {
    Rows& r = *static_cast<Rows*>(data);
    // The first row sets the norm: after a header of 5 fields, a row of 4 sets uneven. The field
    // count restarts at 0 for each row.
    if (r.rows++ == 0) r.headerFields = r.fields;
    else if (r.fields != r.headerFields) r.uneven = true;
    r.fields = 0;
  };
  // In strict mode csv_parse stops at a bad quote and returns fewer bytes than it was given.
  // csv_fini reports a last row that has no line end, and fails on a quoted field still open.
  const bool parsed = csv_parse(&parser, text.data(), text.size(), field, row, &rows) == text.size() &&
                      csv_fini(&parser, field, row, &rows) == 0;
  csv_free(&parser);
  if (!parsed) Workspace::Fail("libcsv cannot read the table");
  if (rows.rows == 0 || rows.uneven) Workspace::Fail("a row of the table has another number of fields than its header");
}

// The caller has already done Run; each call visits the same walk again with a fresh sink and
// replaces the previous table, so the read-back must come before the next call.
void ExportTable(CExportWalk& walk, const Workspace& workspace, CsvTable table) {
  CFile file;
  if (!file.Open(workspace.destination().c_str(), CFile::modeCreate | CFile::modeWrite)) {
    Workspace::Fail("cannot create the export");
  }
  CTextOutput out(file);
  const std::unique_ptr<CRecordSink> sink = MakeCsvExport(out, table);
  VisitOptions options;
  options.identities = kTask | kContact | kBlockedOutDate;
  walk.Visit(*sink, options);
  // Finish comes before Close, and both before the read-back, which opens the file anew by name.
  out.Finish();
  file.Close();
  ExpectTable(ReadAll(workspace.destination()));
}

void Export(Job job, const Workspace& workspace) {
  CFindings findings;
  CExportWalk walk(findings, CCodePage::Windows1252());
  // Arbitrary bytes may be no readable file, so a refusal by the walk is a normal end with nothing
  // to check.
  if (!walk.Run(workspace.source().c_str())) return;
  if (job == Job::ExportCsv) {
    // The three tables of one walk, each read back.
    for (const CsvTable table : {CsvTable::Tasks, CsvTable::Contacts, CsvTable::Dates}) {
      ExportTable(walk, workspace, table);
    }
    return;
  }
  CFile file;
  if (!file.Open(workspace.destination().c_str(), CFile::modeCreate | CFile::modeWrite)) {
    Workspace::Fail("cannot create the export");
  }
  CTextOutput out(file);
  // The calendar and card sinks are built on items, and items on out, so each is declared before
  // what uses it and destroyed after it.
  const std::unique_ptr<CItemOutput> items = MakeTextItemOutput(out);
  std::unique_ptr<CRecordSink> sink = job == Job::ExportJson  ? MakeJsonExport(out)
                                      : job == Job::ExportIcs ? MakeIcsExport(*items, &VyrMakeIcsWriter, false)
                                                              : MakeVcfExport(*items, VcardVersion::V4);
  VisitOptions options;
  options.identities = job == Job::ExportJson ? 0 : kTask | kContact | kBlockedOutDate;
  walk.Visit(*sink, options);
  out.Finish();
  file.Close();
  const std::string text = ReadAll(workspace.destination());
  switch (job) {
    case Job::ExportJson: ExpectJson(text); break;
    case Job::ExportIcs: ExpectCalendar(text); break;
    // Only ExportVcf gets here: the tables returned above, and RunJob sends the other jobs
    // elsewhere.
    default: ExpectCards(text); break;
  }
}

}  // namespace

void RunJob(Job job, const std::uint8_t* data, std::size_t size) {
  static Workspace workspace;
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    // The inner block closes the stream, so the bytes are flushed before the job opens the file.
    std::ofstream out(workspace.source(), std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    if (!out) Workspace::Fail("cannot write the source file");
  }

  workspace.InFolder([&] {
    AfxCallGuarded([&] {
      CCompactJob compactJob;
      // Scratch files: nothing needs to reach the disk.
      compactJob.m_bSyncResult = FALSE;
      switch (job) {
        // Compact and Dump may fail on such input; their results are not looked at, and what
        // counts is that they end and leave the source alone.
        case Job::Compact: compactJob.Compact(workspace.source().c_str(), workspace.destination().c_str()); break;
        case Job::Dump: compactJob.Dump(workspace.source().c_str(), workspace.destination().c_str()); break;
        case Job::Check: {
          const CheckResult result = CheckFile(workspace.source().c_str(), 5);
          ExpectJson(CheckReportJson(result));
          CheckReportText(result);
          break;
        }
        default: Export(job, workspace); break;
      }
    });
  });

  // Neither job may change its source, whatever the source holds.
  if (ReadAll(workspace.source()) != input) Workspace::Fail("the job changed its source file");
  // Comes last because it deletes the source too; only the prefix stays for the next input.
  workspace.Sweep();
}

}  // namespace fuzzing
