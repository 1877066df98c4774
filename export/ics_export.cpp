/*
 * Loads a writer from a shared module at run time and wraps it as a record sink. Each record call
 * is forwarded to that writer, which hands its text back through Put into the export's buffer. A
 * failed write is stored there and thrown again by Raise after the forwarded call returns, so it
 * doesn't unwind through the module's frames.
 */
#include "export/ics_export.h"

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
  // The entry gets this object before m_failure is constructed, so it may keep the pointer but
  // must not put text yet.
  CIcsExport(CDumpText& out, IcsWriterEntry entry) : m_out(out), m_writer(entry(this)) {}
  bool valid() const { return m_writer != nullptr; }

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    m_writer->Begin(source, header);
    Raise();
  }
  void BeginSection(Section section) override {
    m_writer->BeginSection(section);
    Raise();
  }
  void BeginFolder(const FolderRecord& folder) override {
    m_writer->BeginFolder(folder);
    Raise();
  }
  void EndFolder() override {
    m_writer->EndFolder();
    Raise();
  }
  void Folder(const FolderRecord& folder) override {
    m_writer->Folder(folder);
    Raise();
  }
  void Task(const TaskRecord& task) override {
    m_writer->Task(task);
    Raise();
  }
  void Type(const TypeRecord& type) override {
    m_writer->Type(type);
    Raise();
  }
  void BlockedOutDate(const BlockedOutDateRecord& date) override {
    m_writer->BlockedOutDate(date);
    Raise();
  }
  void Calendar(const CalendarRecord& calendar) override {
    m_writer->Calendar(calendar);
    Raise();
  }
  void Contact(const ContactRecord& contact) override {
    m_writer->Contact(contact);
    Raise();
  }
  void Note(const NoteRecord& note) override {
    m_writer->Note(note);
    Raise();
  }
  void Raw(const RawRecord& raw) override {
    m_writer->Raw(raw);
    Raise();
  }
  void End(const CFindings& findings) override {
    m_writer->End(findings);
    Raise();
  }

 private:
  void Put(std::string_view text) override {
    // After a failure, later text is dropped, which keeps the first exception until Raise.
    if (m_failure) return;
    try {
      m_out.Write(text);
    } catch (...) {
      m_failure = std::current_exception();
    }
  }
  void Raise() {
    // The exchange empties m_failure, so one failure is thrown once.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  }

  CDumpText& m_out;
  std::unique_ptr<CRecordSink> m_writer;
  std::exception_ptr m_failure;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeIcsExport(CDumpText& out, IcsWriterEntry entry) {
  auto sink = std::make_unique<CIcsExport>(out, entry);
  // A null writer must stop here, since the forwarding methods use it unchecked.
  if (!sink->valid()) return nullptr;
  return sink;
}

IcsWriterEntry LoadIcsWriter(std::string& error) {
  // Only ever beside the program itself: a bare name would send the loader down its
  // search path.
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
  // readlink adds no terminator, and a result filling the buffer may be cut short, so it counts as
  // unknown.
  const std::string program =
      n > 0 && static_cast<size_t>(n) < sizeof self ? std::string(self, static_cast<size_t>(n)) : "";
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) {
    error = "cannot load the iCalendar writer: the program's own folder is unknown";
    return nullptr;
  }
  // The slash is kept: "/opt/app/tool" gives "/opt/app/" plus the module name.
  const std::string path = program.substr(0, slash + 1) + kIcsModuleName;
  // The handle is never closed, so the returned entry stays callable.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const auto entry = module ? reinterpret_cast<IcsWriterEntry>(::dlsym(module, kIcsWriterEntry)) : nullptr;
  if (!entry) {
    // Covers a failed dlopen or dlsym; the path stands in when dlerror has no text.
    const char* reason = ::dlerror();
    error = "cannot load the iCalendar writer: " + std::string(reason ? reason : path);
  }
  return entry;
}
