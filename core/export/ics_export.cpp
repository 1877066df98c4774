#include "core/export/ics_export.h"

#include <dlfcn.h>
#include <unistd.h>

#include <exception>
#include <utility>

namespace {

// The module's writer, fed through this sink: the text it puts goes to the export's
// buffer, and a failed write, kept while the writer runs, is raised here once the writer
// has returned.
class CIcsExport final : public CRecordSink, private CIcsText {
 public:
  CIcsExport(CItemOutput& out, IcsWriterEntry entry, const IcsLayout& layout)
      : m_out(out), m_writer(entry(this, &layout)) {}
  bool valid() const { return m_writer != nullptr; }

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    Forward(&CRecordSink::Begin, source, header);
  }
  void BeginSection(Section section) override { Forward(&CRecordSink::BeginSection, section); }
  void BeginFolder(const FolderRecord& folder) override { Forward(&CRecordSink::BeginFolder, folder); }
  void EndFolder() override { Forward(&CRecordSink::EndFolder); }
  void Folder(const FolderRecord& folder) override { Forward(&CRecordSink::Folder, folder); }
  void Task(const TaskRecord& task) override { Forward(&CRecordSink::Task, task); }
  void Type(const TypeRecord& type) override { Forward(&CRecordSink::Type, type); }
  void BlockedOutDate(const BlockedOutDateRecord& date) override { Forward(&CRecordSink::BlockedOutDate, date); }
  void Calendar(const CalendarRecord& calendar) override { Forward(&CRecordSink::Calendar, calendar); }
  void Contact(const ContactRecord& contact) override { Forward(&CRecordSink::Contact, contact); }
  void Note(const NoteRecord& note) override { Forward(&CRecordSink::Note, note); }
  void Raw(const RawRecord& raw) override { Forward(&CRecordSink::Raw, raw); }
  void End(const CFindings& findings) override { Forward(&CRecordSink::End, findings); }

 private:
  void Put(std::string_view text) override {
    Keep([&] { m_out.Write(text); });
  }
  void BeginItem(std::string_view uid) override {
    Keep([&] { m_out.BeginItem(uid); });
  }
  // Runs the output's call, keeping what it raises for Forward.
  template <typename Call>
  void Keep(Call&& call) {
    if (m_failure) return;
    try {
      call();
    } catch (...) {
      m_failure = std::current_exception();
    }
  }
  // Hands the call to the writer, then raises a write that failed while it ran.
  template <typename... Params, typename... Args>
  void Forward(void (CRecordSink::*call)(Params...), const Args&... args) {
    (m_writer.get()->*call)(args...);
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  }

  CItemOutput& m_out;
  std::unique_ptr<CRecordSink> m_writer;
  std::exception_ptr m_failure;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeIcsExport(CItemOutput& out, IcsWriterEntry entry, bool tasksAsEvents) {
  IcsLayout layout;
  layout.split = out.split();
  layout.tasksAsEvents = tasksAsEvents;
  auto sink = std::make_unique<CIcsExport>(out, entry, layout);
  if (!sink->valid()) return nullptr;
  return sink;
}

IcsWriterEntry LoadIcsWriter(std::string& error) {
  // Only ever beside the program itself: a bare name would send the loader down its
  // search path.
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
  const std::string program =
      n > 0 && static_cast<size_t>(n) < sizeof self ? std::string(self, static_cast<size_t>(n)) : "";
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) {
    error = "cannot load the iCalendar writer: the program's own folder is unknown";
    return nullptr;
  }
  const std::string path = program.substr(0, slash + 1) + kIcsModuleName;
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto entry = module ? reinterpret_cast<IcsWriterEntry>(::dlsym(module, kIcsWriterEntry)) : nullptr;
  if (!entry) {
    const char* reason = ::dlerror();
    error = "cannot load the iCalendar writer: " + std::string(reason ? reason : path);
  }
  return entry;
}
