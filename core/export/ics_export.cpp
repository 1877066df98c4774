#include "core/export/ics_export.h"

#include <dlfcn.h>
#include <unistd.h>

#include <exception>
#include <utility>

#include "platform/win/kernel/module.h"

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
  // Only ever the program's own folder (the build tree) or the module folder of the
  // install it belongs to, found from where the program itself lies: a bare name would
  // send the loader down its search path, and the current directory is never looked in.
  // The running program's path has its links resolved, so a link to vyrtool finds the
  // module of the install it points into.
  const std::string folder = win::ModuleFolder();
  if (folder.empty()) {
    error = "cannot load the iCalendar writer: the program's own folder is unknown";
    return nullptr;
  }
  const std::string beside = folder + "/" + kIcsModuleName;
  const std::string installed = folder + "/" + VYR_MODULE_DIR_FROM_PROGRAM + "/" + kIcsModuleName;
  for (const std::string& path : {beside, installed}) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    // The first module there is the one: one that is there but does not load is the
    // reason given, never passed over for another.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<IcsWriterEntry>(::dlsym(module, kIcsWriterEntry)) : nullptr;
    if (!entry) {
      const char* reason = ::dlerror();
      error = "cannot load the iCalendar writer: " + std::string(reason ? reason : path);
    }
    return entry;
  }
  error = "cannot load the iCalendar writer: " + std::string(kIcsModuleName) + " is neither in " + folder + " nor in " +
          folder + "/" + VYR_MODULE_DIR_FROM_PROGRAM;
  return nullptr;
}
