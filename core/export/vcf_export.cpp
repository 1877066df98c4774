#include "core/export/vcf_export.h"

#include <initializer_list>
#include <string>

#include "core/export/calendar_text.h"

namespace {

// A text value as the format writes it: backslash, comma, semicolon and line end escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char ch : CalendarText(text)) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case ',': out += "\\,"; break;
      case ';': out += "\\;"; break;
      case '\n': out += "\\n"; break;
      default: out += ch;
    }
  }
  return out;
}

// The components of a structured value, each escaped, separated by semicolons.
std::string Structured(std::initializer_list<std::string> parts) {
  std::string out;
  bool first = true;
  for (const std::string& part : parts) {
    if (!first) out += ';';
    first = false;
    out += Escaped(part);
  }
  return out;
}

// A content line folded as the format has it: at most 75 octets to a line, never inside
// a UTF-8 character, each continuation line starting with a space.
std::string Folded(const std::string& line) {
  constexpr size_t kLimit = 75;
  std::string out;
  size_t at = 0;
  size_t room = kLimit;
  while (line.size() - at > room) {
    size_t cut = at + room;
    while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, at, cut - at).append("\r\n ");
    at = cut;
    room = kLimit - 1;
  }
  return out.append(line, at, std::string::npos).append("\r\n");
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
  explicit CVcfExport(CTextOutput& out) : m_out(out) {}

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

    Line("BEGIN:VCARD");
    Line("VERSION:4.0");
    Line("UID:" + Escaped(RecordUid("contact", c.origin, c.name)));
    Line("FN:" + Escaped(fn));
    Line("N:" + Structured({family, given, "", "", ""}));
    if (!c.company.empty()) Line("ORG:" + Escaped(c.company));
    if (!c.phone.empty() || !c.extension.empty()) {
      std::string phone = c.phone;
      if (!c.extension.empty()) phone += (phone.empty() ? "ext. " : " ext. ") + c.extension;
      Line("TEL;VALUE=text;TYPE=voice:" + Escaped(phone));
    }
    if (!c.fax.empty()) Line("TEL;VALUE=text;TYPE=fax:" + Escaped(c.fax));
    if (!c.address.empty() || !c.city.empty() || !c.state.empty() || !c.zip.empty()) {
      Line("ADR:" + Structured({"", "", c.address, c.city, c.state, c.zip, ""}));
    }
    if (!c.notes.empty()) Line("NOTE:" + Escaped(c.notes));
    if (!c.label.empty()) Line("X-VYR-LABEL:" + Escaped(c.label));
    Line("X-VYR-ORIGIN:" +
         Escaped("block " + std::to_string(c.origin.block) + (c.origin.reachable ? "" : " (no chain reaches it)")));
    Line("END:VCARD");
  }
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override {}

 private:
  void Line(const std::string& line) { m_out.Write(Folded(line)); }

  CTextOutput& m_out;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeVcfExport(CTextOutput& out) { return std::make_unique<CVcfExport>(out); }
