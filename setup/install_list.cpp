#include "setup/install_list.h"

#include <cctype>

namespace {

// White space as the C library's formatted input skips it (CR included, so that a list
// with DOS line ends reads the same).
int NextAfterSpace(std::FILE* list) {
  int c;
  do c = std::getc(list);
  while (c != EOF && std::isspace(c));
  return c;
}

// A token of non-blank characters, as "%s" reads one; at most size - 1 of them are
// stored, the rest are read past. FALSE at the end of the list.
BOOL ReadName(std::FILE* list, char* name, int size, BOOL* tooLong) {
  int c = NextAfterSpace(list);
  if (c == EOF) return FALSE;
  int length = 0;
  *tooLong = FALSE;
  for (; c != EOF && !std::isspace(c); c = std::getc(list)) {
    if (length < size - 1)
      name[length++] = static_cast<char>(c);
    else
      *tooLong = TRUE;
  }
  name[length] = '\0';
  return TRUE;
}

// A decimal number with an optional sign, as "%d" reads one: the first character that
// cannot continue it is left for the next field. FALSE when there is none, or when it
// does not fit a signed 16-bit number.
BOOL ReadNumber(std::FILE* list, short* number) {
  int c = NextAfterSpace(list);
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = std::getc(list);
  if (c == EOF || !std::isdigit(c)) return FALSE;
  long value = 0;
  for (; c != EOF && std::isdigit(c); c = std::getc(list)) {
    value = value * 10 + (c - '0');
    if (value > 32768) value = 32768 + 1;  // beyond every 16-bit number; stays there
  }
  if (c != EOF) std::ungetc(c, list);
  if (negative) value = -value;
  if (value < -32768 || value > 32767) return FALSE;
  *number = static_cast<short>(value);
  return TRUE;
}

}  // namespace

BOOL ReadEntryCount(std::FILE* list, short* count) { return ReadNumber(list, count) && *count >= 0; }

BOOL ReadListEntry(std::FILE* list, ListEntry* entry) {
  return ReadName(list, entry->sourceName, kListNameSize, &entry->sourceTooLong) &&
         ReadName(list, entry->destName, kListNameSize, &entry->destTooLong) && ReadNumber(list, &entry->destKind) &&
         ReadNumber(list, &entry->replaceExisting) && ReadNumber(list, &entry->win30Only);
}
