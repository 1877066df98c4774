#include "platform/win/kernel/profile_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/win/kernel/constant_text.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/text_copy.h"

namespace win {
namespace {

// Programs read two or three profile files; beyond this many names the oldest is forgotten.
constexpr size_t kNamesKept = 16;

constexpr size_t kPrefixVariableCount = std::size(kPrefixVariables);

constexpr size_t kUnset = static_cast<size_t>(-1);

// The position in the environment of each prefix variable, as getenv finds it.
std::array<size_t, kPrefixVariableCount> PrefixVariablePositions() {
  std::array<size_t, kPrefixVariableCount> positions;
  positions.fill(kUnset);
  for (size_t at = 0; environ != nullptr && environ[at] != nullptr; ++at) {
    for (size_t i = 0; i < kPrefixVariableCount; ++i) {
      const size_t length = std::strlen(kPrefixVariables[i]);
      if (positions[i] == kUnset && std::strncmp(environ[at], kPrefixVariables[i], length) == 0 &&
          environ[at][length] == '=')
        positions[i] = at;
    }
  }
  return positions;
}

// Whether a name resolves to the same file from any current directory, given an absolute
// prefix: a host path, a name with a drive, or a bare name (the Windows directory).
bool ResolvesAlike(std::string_view fileName) {
  if (!fileName.empty() && fileName.front() == '/') return true;
  const bool hasDrive = fileName.size() >= 2 && fileName[1] == ':' &&
                        ((fileName[0] >= 'A' && fileName[0] <= 'Z') || (fileName[0] >= 'a' && fileName[0] <= 'z'));
  return hasDrive || fileName.find_first_of("\\/:") == std::string_view::npos;
}

std::string ReadWholeFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[8192];
  for (;;) {
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) break;
    text.append(buffer, static_cast<size_t>(length));
  }
  ::close(fd);
  return text;
}

}  // namespace

ProfileCache& ProfileCache::ForThisThread() {
  thread_local ProfileCache cache;
  return cache;
}

bool ProfileCache::PrefixVariables::Unchanged() const {
  // The array at the same address still holds at least length_ + 1 entries: it only grows.
  if (environ == nullptr || environ != array_ || environ[length_] != nullptr ||
      (length_ > 0 && environ[length_ - 1] != last_))
    return false;
  for (size_t i = 0; i < kPrefixVariableCount; ++i) {
    if (positions_[i] == kUnset) continue;
    if (environ[positions_[i]] != entries_[i]) return false;
  }
  return true;
}

void ProfileCache::PrefixVariables::Capture() {
  array_ = environ;
  length_ = 0;
  while (environ != nullptr && environ[length_] != nullptr) ++length_;
  last_ = length_ > 0 ? environ[length_ - 1] : nullptr;
  positions_ = PrefixVariablePositions();
  for (size_t i = 0; i < kPrefixVariableCount; ++i) {
    const bool set = positions_[i] != kUnset;
    entries_[i] = set ? environ[positions_[i]] : nullptr;
    values_[i] = set ? std::optional<std::string>(entries_[i] + std::strlen(kPrefixVariables[i]) + 1) : std::nullopt;
  }
}

bool ProfileCache::PrefixVariables::AllAbsolute() const {
  for (const std::optional<std::string>& value : values_)
    if (value && !value->empty() && value->front() != '/') return false;
  return true;
}

const std::string* ProfileCache::Value(const char* fileName, const char* section, const char* key) {
  if (!prefixVariables_.Unchanged()) {
    prefixVariables_.Capture();
    for (CachedName& name : names_) name.trusted = false;
    ++epoch_;
  }
  const unsigned generation = ChangeGeneration();
  const auto mix = (reinterpret_cast<std::uintptr_t>(fileName) * 31 + reinterpret_cast<std::uintptr_t>(section)) ^
                   reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
  ConstantAnswer& answer = constantAnswers_[(mix >> 40) % kConstantAnswersKept];
  if (answer.fileName == fileName && answer.section == section && answer.key == key &&
      answer.generation == generation && answer.epoch == epoch_)
    return answer.value;

  const CachedName& name = Name(fileName, generation);
  const std::string* value = name.file->text.Find(section, key);
  if (name.trusted && name.resolvedAt == generation && IsConstantText(fileName) && IsConstantText(section) &&
      IsConstantText(key))
    answer = {fileName, section, key, generation, epoch_, value};
  return value;
}

ProfileCache::CachedName& ProfileCache::Name(const char* fileName, unsigned generation) {
  for (CachedName& name : names_) {
    if (!SameText(name.fileName.c_str(), fileName)) continue;
    if (!name.trusted || name.resolvedAt != generation) Refresh(name);
    return name;
  }
  if (names_.size() == kNamesKept) {
    names_.erase(names_.begin());
    ++epoch_;
  }
  names_.push_back({std::string(fileName)});
  Refresh(names_.back());
  return names_.back();
}

void ProfileCache::Refresh(CachedName& name) {
  // The generation is taken before anything is looked at, so that a change made while the
  // file is being resolved and read moves it past what this copy is marked with.
  const unsigned generation = ChangeGeneration();
  const std::string hostPath = WindowsFilePath(name.fileName);
  CachedFile& file = FileAt(hostPath);
  if (!file.watch || file.readAt != generation) {
    // Watch first, read second: a change between the two is then both read and signalled.
    std::optional<WatchHandle> watch = watcher_.Watch(hostPath, PrefixPath());
    if (file.watch) watcher_.Release(*file.watch);
    file.watch = std::move(watch);
    file.text = ProfileText::Parse(ReadWholeFile(hostPath));
    file.readAt = generation;
  }
  name.file = &file;
  name.resolvedAt = generation;
  name.trusted = file.watch.has_value() && ResolvesAlike(name.fileName) &&
                 prefixVariables_.AllAbsolute();
  DropUnreferencedFiles();
}

ProfileCache::CachedFile& ProfileCache::FileAt(const std::string& hostPath) {
  for (const std::unique_ptr<CachedFile>& file : files_)
    if (file->hostPath == hostPath) return *file;
  files_.push_back(std::make_unique<CachedFile>());
  files_.back()->hostPath = hostPath;
  return *files_.back();
}

void ProfileCache::DropUnreferencedFiles() {
  std::erase_if(files_, [this](const std::unique_ptr<CachedFile>& file) {
    for (const CachedName& name : names_)
      if (name.file == file.get()) return false;
    if (file->watch) watcher_.Release(*file->watch);
    ++epoch_;
    return true;
  });
}

}  // namespace win
