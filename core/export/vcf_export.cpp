#include "core/export/vcf_export.h"

#include <initializer_list>
#include <string>

#include "core/export/calendar_text.h"

namespace {

// The components of a structured value, each escaped, separated by semicolons.
std::string Structured(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& part : parts) {
    if (!first) out += ';';
    first = false;
    out += EscapedText(part);
  }
  return out;
}

// The name as family and given names: "Family, Given", or else the last word is the
// family name.
std::pair<std::string, std::string> SplitName(const std::string& name) {
  if (const size_t comma = name.find(','); comma != std::string::npos) {
    const size_t given = name.find_first_not_of(' ', comma + 1);
    return {name.substr(0, comma), given == std::string::npos ? std::string() : name.substr(given)};
  }
  const size_t end = name.find_last_not_of(' ');
  if (end == std::string::npos) return {};
  const size_t space = name.rfind(' ', end);
  if (space == std::string::npos) return {name.substr(0, end + 1), {}};
  const size_t givenEnd = name.find_last_not_of(' ', space);
  return {name.substr(space + 1, end - space),
          givenEnd == std::string::npos ? std::string() : name.substr(0, givenEnd + 1)};
}

class CVcfExport final : public CRecordSink {
 public:
  CVcfExport(CItemOutput& out, VcardVersion version) : m_out(out), m_version(version) {}

  void Begin(const SourceInfo&, const HeaderRecord&) override {}
  void BeginSection(Section) override {}
  void BeginFolder(const FolderRecord&) override {}
  void EndFolder() override {}
  void Folder(const FolderRecord&) override {}
  void Task(const TaskRecord&) override {}
  void Type(const TypeRecord&) override {}
  void BlockedOutDate(const BlockedOutDateRecord&) override {}
  void Calendar(const CalendarRecord&) override {}
  void Contact(const ContactRecord& c) override {
    if (c.origin.deleted) return;
    std::string fn = c.name;
    for (const std::string* other : {&c.company, &c.label}) {
      if (fn.find_first_not_of(' ') == std::string::npos) fn = *other;
    }
    if (fn.find_first_not_of(' ') == std::string::npos) fn = "Contact of block " + std::to_string(c.origin.block);
    const auto [family, given] = SplitName(c.name);

    m_out.BeginItem(c.uid);
    Line("BEGIN:VCARD");
    Line(m_version == VcardVersion::V3 ? "VERSION:3.0" : "VERSION:4.0");
    Line("UID:" + EscapedText(c.uid));
    Line("FN:" + EscapedText(fn));
    Line("N:" + Structured({family, given, "", "", ""}));
    if (!c.company.empty()) Line("ORG:" + EscapedText(c.company));
    // Numbers as they were typed: text, which version 4.0 must be told (its default is a
    // URI). A number with a company or an extension is an office's; the home type is
    // given otherwise, since some address books drop a number typed only as a voice one.
    const char* text = m_version == VcardVersion::V3 ? "" : ";VALUE=text";
    if (!c.phone.empty() || !c.extension.empty()) {
      std::string phone = c.phone;
      if (!c.extension.empty()) phone += (phone.empty() ? "ext. " : " ext. ") + c.extension;
      const bool office = !c.company.empty() || !c.extension.empty();
      Line(std::string("TEL") + text + (office ? ";TYPE=work,voice:" : ";TYPE=home,voice:") + EscapedText(phone));
    }
    if (!c.fax.empty()) Line(std::string("TEL") + text + ";TYPE=fax:" + EscapedText(c.fax));
    if (!c.address.empty() || !c.city.empty() || !c.state.empty() || !c.zip.empty()) {
      Line("ADR:" + Structured({"", "", c.address, c.city, c.state, c.zip, ""}));
    }
    if (!c.notes.empty()) Line("NOTE:" + EscapedText(c.notes));
    if (!c.label.empty()) Line("X-VYR-LABEL:" + EscapedText(c.label));
    Line("X-VYR-ORIGIN:" +
         EscapedText("block " + std::to_string(c.origin.block) + (c.origin.reachable ? "" : " (no chain reaches it)")));
    Line("END:VCARD");
  }
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override {}

 private:
  void Line(const std::string& line) { m_out.Write(FoldedLine(line)); }

  CItemOutput& m_out;
  VcardVersion m_version;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeVcfExport(CItemOutput& out, VcardVersion version) {
  return std::make_unique<CVcfExport>(out, version);
}
