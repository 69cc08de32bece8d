#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <random>

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace fs = std::filesystem;

namespace vb {
namespace {

[[noreturn]] void RaiseErrno(int err, std::string_view path) {
  int n;
  switch (err) {
    case ENOENT: {
      fs::path p = OsPath(path);
      std::error_code ec;
      n = (p.has_parent_path() && !fs::exists(p.parent_path(), ec)) ? ErrPathNotFound : ErrFileNotFound;
      break;
    }
    case ENOTDIR: n = ErrPathNotFound; break;
    case EACCES: case EPERM: case EROFS: n = ErrPermissionDenied; break;
    case EEXIST: n = ErrFileExists; break;
    case ENOSPC: case EDQUOT: n = ErrDiskFull; break;
    case EISDIR: n = ErrPathFileAccess; break;
    case ENAMETOOLONG: n = ErrBadFileNameOrNumber; break;
    default: n = ErrDeviceIO; break;
  }
  Raise(n, ErrorDescription(n) + " : " + std::string(path));
}

std::string TempNameBeside(const fs::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  char buf[32];
  std::snprintf(buf, sizeof buf, ".~%016llx", static_cast<unsigned long long>(rng()));
  return (target.parent_path() / (target.filename().string() + buf)).string();
}

void FsyncDir(const fs::path& file) {
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) { ::fsync(fd); ::close(fd); }
}

}  // namespace

fs::path OsPath(std::string_view path) {
  std::string p = cp1252::ToUtf8(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return fs::path(p);
}

std::string ProgramPath(const fs::path& path) { return cp1252::FromUtf8(path.string()); }

// ---- BinaryFile ----------------------------------------------------------

BinaryFile::~BinaryFile() { Close(); }

BinaryFile::BinaryFile(BinaryFile&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }

BinaryFile& BinaryFile::operator=(BinaryFile&& o) noexcept {
  if (this != &o) {
    Close();
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    o.fd_ = -1;
  }
  return *this;
}

void BinaryFile::Open(std::string_view path, Mode mode, bool create) {
  if (fd_ >= 0) Raise(ErrFileAlreadyOpen);
  fs::path p = OsPath(path);
  int flags = mode == Mode::ReadOnly ? O_RDONLY : O_RDWR;
  if (mode == Mode::ReadWrite && create) flags |= O_CREAT;
  int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) RaiseErrno(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Raise(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + " : " + std::string(path));
  }
  fd_ = fd;
  path_ = std::string(path);
}

void BinaryFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

std::string BinaryFile::GetAvailable(int64_t position, size_t length) const {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (position < 1) Raise(ErrBadFileNameOrNumber, "Numéro d'enregistrement incorrect");
  std::string out(length, '\0');
  size_t done = 0;
  while (done < length) {
    ssize_t r = ::pread(fd_, out.data() + done, length - done, static_cast<off_t>(position - 1 + static_cast<int64_t>(done)));
    if (r < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno, path_);
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  out.resize(done);
  return out;
}

std::string BinaryFile::Get(int64_t position, size_t length) const {
  std::string out = GetAvailable(position, length);
  out.resize(length, '\0');
  return out;
}

void BinaryFile::Put(int64_t position, std::string_view bytes) {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (position < 1) Raise(ErrBadFileNameOrNumber, "Numéro d'enregistrement incorrect");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position - 1 + static_cast<int64_t>(done)));
    if (w < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno, path_);
    }
    done += static_cast<size_t>(w);
  }
}

int64_t BinaryFile::Lof() const {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) RaiseErrno(errno, path_);
  return static_cast<int64_t>(st.st_size);
}

void BinaryFile::Truncate(int64_t length) {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) RaiseErrno(errno, path_);
}

void BinaryFile::Flush() {
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0 && errno != EINVAL) RaiseErrno(errno, path_);
}

// ---- LineReader ----------------------------------------------------------

void LineReader::Open(std::string_view path) { OpenBytes(ReadAll(path)); }

void LineReader::OpenBytes(std::string bytes) {
  data_ = std::move(bytes);
  pos_ = 0;
  if (data_.size() >= 3 && static_cast<unsigned char>(data_[0]) == 0xEF &&
      static_cast<unsigned char>(data_[1]) == 0xBB && static_cast<unsigned char>(data_[2]) == 0xBF)
    pos_ = 3;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (pos_ >= data_.size()) return false;
  size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    line.assign(data_, pos_, std::string::npos);
    pos_ = data_.size();
    return true;
  }
  line.assign(data_, pos_, end - pos_);
  char first = data_[end];
  pos_ = end + 1;
  // CR LF and LF CR are one line end.
  if (pos_ < data_.size() && (data_[pos_] == '\r' || data_[pos_] == '\n') && data_[pos_] != first) ++pos_;
  return true;
}

// ---- TextWriter ----------------------------------------------------------

TextWriter::~TextWriter() {
  if (file_) {
    std::fclose(static_cast<FILE*>(file_));
    file_ = nullptr;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  }
}

void TextWriter::Open(std::string_view path, bool append, bool atomic) {
  if (file_) Raise(ErrFileAlreadyOpen);
  fs::path p = OsPath(path);
  path_ = p.string();
  tempPath_.clear();
  std::string target = path_;
  if (atomic && !append) {
    tempPath_ = TempNameBeside(p);
    target = tempPath_;
  }
  FILE* f = std::fopen(target.c_str(), append ? "ab" : "wb");
  if (!f) RaiseErrno(errno, path);
  file_ = f;
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_) Raise(ErrBadFileNameOrNumber);
  if (std::fwrite(bytes.data(), 1, bytes.size(), static_cast<FILE*>(file_)) != bytes.size())
    RaiseErrno(errno ? errno : EIO, ProgramPath(path_));
}

void TextWriter::Print(std::string_view line) {
  Write(line);
  Write("\r\n");
}

void TextWriter::Close() {
  if (!file_) return;
  FILE* f = static_cast<FILE*>(file_);
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  int err = errno;
  if (ok && !tempPath_.empty()) ok = ::fsync(fileno(f)) == 0;
  std::fclose(f);
  if (!ok) {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    RaiseErrno(err ? err : EIO, ProgramPath(path_));
  }
  if (!tempPath_.empty()) {
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
      int e = errno;
      ::unlink(tempPath_.c_str());
      RaiseErrno(e, ProgramPath(path_));
    }
    FsyncDir(path_);
    tempPath_.clear();
  }
}

// ---- whole files and file operations -------------------------------------

std::string ReadAll(std::string_view path) {
  fs::path p = OsPath(path);
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) RaiseErrno(errno, path);
  std::string data;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) RaiseErrno(EIO, path);
  return data;
}

void AtomicReplace(std::string_view path, std::string_view bytes) {
  TextWriter w;
  w.Open(path, false, true);
  w.Write(bytes);
  w.Close();
}

void Kill(std::string_view path) {
  fs::path p = OsPath(path);
  std::string name = p.filename().string();
  if (name.find_first_of("*?") != std::string::npos) {
    auto names = DirList(path);
    if (names.empty()) Raise(ErrFileNotFound, ErrorDescription(ErrFileNotFound) + " : " + std::string(path));
    for (const auto& n : names) {
      fs::path f = p.parent_path() / OsPath(n);
      if (::unlink(f.c_str()) != 0) RaiseErrno(errno, ProgramPath(f));
    }
    return;
  }
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RaiseErrno(ENOENT, path);
  if (::unlink(p.c_str()) != 0) RaiseErrno(errno, path);
}

void FileCopy(std::string_view source, std::string_view destination) {
  std::string data = ReadAll(source);
  AtomicReplace(destination, data);
}

void Name(std::string_view oldPath, std::string_view newPath) {
  fs::path a = OsPath(oldPath), b = OsPath(newPath);
  std::error_code ec;
  if (!fs::exists(a, ec)) RaiseErrno(ENOENT, oldPath);
  if (fs::exists(b, ec)) Raise(ErrFileExists, ErrorDescription(ErrFileExists) + " : " + std::string(newPath));
  if (::rename(a.c_str(), b.c_str()) != 0) RaiseErrno(errno, newPath);
}

void MkDir(std::string_view path) {
  fs::path p = OsPath(path);
  if (::mkdir(p.c_str(), 0755) != 0) {
    if (errno == EEXIST) Raise(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + " : " + std::string(path));
    RaiseErrno(errno, path);
  }
}

void RmDir(std::string_view path) {
  fs::path p = OsPath(path);
  if (::rmdir(p.c_str()) != 0) RaiseErrno(errno == ENOTEMPTY ? EACCES : errno, path);
}

bool FileExists(std::string_view path) {
  struct stat st {};
  return ::stat(OsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(std::string_view path) {
  struct stat st {};
  return ::stat(OsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileLen(std::string_view path) {
  struct stat st {};
  if (::stat(OsPath(path).c_str(), &st) != 0) RaiseErrno(errno, path);
  return static_cast<int64_t>(st.st_size);
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with backtracking on the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || UCaseChar(pattern[p]) == UCaseChar(name[n]))) {
      ++n; ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "*.*" matches names without an extension too.
  if (p < pattern.size() && pattern.substr(p) == ".*") return true;
  return p == pattern.size();
}

std::vector<std::string> DirList(std::string_view pattern) {
  fs::path p = OsPath(pattern);
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::string pat = ProgramPath(p.filename());
  if (pat.empty()) pat = "*";
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = ProgramPath(it->path().filename());
    if (MatchesPattern(name, pat)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
std::vector<std::string> g_dirNames;
size_t g_dirNext = 0;
}  // namespace

std::string Dir(std::string_view pattern) {
  g_dirNames = DirList(pattern);
  g_dirNext = 0;
  return Dir();
}

std::string Dir() {
  if (g_dirNext >= g_dirNames.size()) return {};
  return g_dirNames[g_dirNext++];
}

}  // namespace vb
