#include "platform/win/kernel/atom.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/text_copy.h"

namespace {

// String atoms are numbered from 0xC000, as the platform numbers them; below that lie the
// integer atoms, which the programs never use.
constexpr ATOM kFirstAtom = 0xC000;
constexpr size_t kAtomCount = 0x10000 - kFirstAtom;
constexpr size_t kLongestName = 255;

struct AtomEntry {
  std::string name;
  unsigned references = 0;
};

std::vector<AtomEntry>& AtomTable() {
  static std::vector<AtomEntry> table;
  return table;
}

AtomEntry* Entry(ATOM atom) {
  std::vector<AtomEntry>& table = AtomTable();
  if (atom < kFirstAtom || static_cast<size_t>(atom - kFirstAtom) >= table.size()) return nullptr;
  AtomEntry& entry = table[atom - kFirstAtom];
  return entry.references != 0 ? &entry : nullptr;
}

ATOM Find(std::string_view name) {
  const std::vector<AtomEntry>& table = AtomTable();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].references != 0 && win::EqualNoCase(table[i].name, name)) return static_cast<ATOM>(kFirstAtom + i);
  }
  return 0;
}

bool Acceptable(LPCSTR name) {
  if (name == nullptr) return false;
  const std::string_view text = name;
  return !text.empty() && text.size() <= kLongestName;
}

}  // namespace

// Stands for GlobalAddAtom: keeps the comparison without regard to case, the first
// spelling, the reference count and the limit of 255 characters; leaves out integer atoms
// ("#123") and the table being shared with other processes.
ATOM GlobalAddAtom(LPCSTR name) {
  if (!Acceptable(name)) return 0;
  if (const ATOM atom = Find(name)) {
    ++Entry(atom)->references;
    return atom;
  }
  std::vector<AtomEntry>& table = AtomTable();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].references == 0) {
      table[i] = {name, 1};
      return static_cast<ATOM>(kFirstAtom + i);
    }
  }
  if (table.size() == kAtomCount) return 0;
  table.push_back({name, 1});
  return static_cast<ATOM>(kFirstAtom + table.size() - 1);
}

// Stands for GlobalDeleteAtom: keeps the reference count; the name goes with the last one.
ATOM GlobalDeleteAtom(ATOM atom) {
  AtomEntry* entry = Entry(atom);
  if (entry == nullptr) return atom;
  if (--entry->references == 0) entry->name.clear();
  return 0;
}

// Stands for GlobalFindAtom: compares without regard to case, as GlobalAddAtom does.
ATOM GlobalFindAtom(LPCSTR name) { return Acceptable(name) ? Find(name) : 0; }

// Stands for GlobalGetAtomName: copies at most size - 1 characters and a NUL.
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size) {
  const AtomEntry* entry = Entry(atom);
  if (entry == nullptr || size <= 0) return 0;
  return static_cast<UINT>(win::CopyToBuffer(entry->name, buffer, static_cast<size_t>(size)));
}
