/*
 * Turns an item's DOS command line into the host command that starts it. LaunchOf first settles
 * where the program's name ends, by looking for an existing host file, then picks a launch from
 * the name and its extension. The helpers above it only take paths apart; the environment and the
 * file system are read anew on each call.
 */
#include "setup/progman/item_launch.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/winexec.h"

namespace progman {
namespace {

// The file's name without its folder, and its extension.
std::string_view FileName(std::string_view path) {
  // The colon counts too, so a drive-relative C:SOL.EXE gives SOL.EXE.
  const size_t separator = path.find_last_of(":\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view Extension(std::string_view path) {
  // Searching the name alone keeps a folder's dot out: C:\A.B\README has no extension.
  const std::string_view name = FileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool IsProgram(std::string_view path) {
  const std::string_view extension = Extension(path);
  for (const char* program : {"EXE", "COM", "BAT", "PIF"})
    if (win::EqualNoCase(extension, program)) return true;
  return false;
}

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : hostPath.substr(0, slash);
}

}  // namespace

std::optional<ItemLaunch> LaunchOf(std::string_view commandLine) {
  const size_t start = commandLine.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  commandLine.remove_prefix(start);
  std::string_view program = commandLine;
  std::string_view tail;
  std::string host = win::HostPath(commandLine);
  // With C:\VYR.EXE /s, no file has the whole name, so the program becomes C:\VYR.EXE and the tail
  // " /s".
  if (host.empty() || ::access(host.c_str(), F_OK) != 0) {
    const size_t blank = commandLine.find_first_of(" \t");
    program = commandLine.substr(0, blank);
    tail = blank == std::string_view::npos ? std::string_view() : commandLine.substr(blank);
    host = win::HostPath(program);
  }
  // Tested before the empty host path is turned away, so this launch needs no file in the prefix.
  if (win::EqualNoCase(FileName(program), "COMPACT.EXE")) return ItemLaunch{{"compact"}, {}, "vyr-compact", true};
  if (host.empty()) return std::nullopt;
  if (!IsProgram(program)) {
    const std::string icon = win::EqualNoCase(Extension(program), "TXT") ? "text-x-generic" : "";
    return ItemLaunch{{"xdg-open", host}, {}, icon, false};
  }
  const char* loader = std::getenv("VYR_WIN16");
  std::vector<std::string> command = win::SplitAtBlanks(loader != nullptr ? loader : "");
  // Without a loader, the host path pushed next would itself become the command to run.
  if (command.empty()) return std::nullopt;
  command.push_back(host);
  for (std::string& argument : win::SplitAtBlanks(tail)) command.push_back(std::move(argument));
  return ItemLaunch{std::move(command), FolderOf(host), "application-x-executable", false};
}

}  // namespace progman
