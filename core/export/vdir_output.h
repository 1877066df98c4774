// A folder laid out as a vdir, the layout that calendar and address book programs read
// and sync: a file per item, named after the item's UID with the format's extension, each
// holding that item alone. An item is written whole under a temporary name (a hidden one,
// without the extension, which readers pass over) and then renamed, so that no reader
// meets half an item; it replaces the item of the same name an earlier export left, and
// nothing else in the folder is touched.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "core/export/item_output.h"
#include "platform/afx/file.h"

class CVdirOutput final : public CItemOutput {
 public:
  // The folder `path`, created when it is missing (with the folders on its way); the
  // items' files are made from
  // `source` (its permissions; the folder's add the search bits to the read ones). Null,
  // with the system's error number in `error`, when the folder can be neither made nor
  // opened.
  static std::unique_ptr<CVdirOutput> Open(const std::string& path, std::string extension, const CFile& source,
                                           bool sync, int& error);
  ~CVdirOutput() override;
  CVdirOutput(const CVdirOutput&) = delete;
  CVdirOutput& operator=(const CVdirOutput&) = delete;

  bool split() const override { return true; }
  void BeginItem(std::string_view uid) override;
  void Write(std::string_view text) override { m_text.append(text); }
  // Writes the last item and, when syncing, the folder's entries to stable storage; a
  // failed write raises CFileException, as every write of the item files does.
  void Finish();

 private:
  CVdirOutput(int folder, std::string path, std::string extension, mode_t permissions, bool sync);
  void WriteItem();

  int m_folder;
  std::string m_path;
  std::string m_extension;
  mode_t m_permissions;
  bool m_sync;
  bool m_inItem = false;
  std::string m_uid;
  std::string m_text;
};
