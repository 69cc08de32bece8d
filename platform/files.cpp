/*
 * Gives the run time its file operations on top of POSIX calls, turning errno values into run-time
 * errors. Paths come in as cp1252 text with backslashes and pass through OsPath before they reach
 * the system. Random-access reads go through a shared mapping when they can and through pread
 * otherwise, while appends may be held in memory and are written out before a read that needs
 * them. Whole-file replacement writes a work file beside the target, flushes it, renames it over
 * the target and flushes the folder, so that the target holds either the old or the new content.
 */
#include "platform/files.h"

#include <exception>
#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <random>

#include "platform/cp1252.h"
#include "platform/runtime.h"
#include "platform/strings.h"

namespace fs = std::filesystem;

namespace vb {
namespace {

// Takes the error number as an argument because the calls made here can change errno. `path` is in
// the program's form and goes into the message as it is.
[[noreturn]] void RaiseErrno(int err, std::string_view path) {
  int n;
  switch (err) {
    case ENOENT: {
      fs::path p = OsPath(path);
      std::error_code ec;
      // The system has one code for both cases: for "a\b.txt" the error is path not found when
      // folder "a" is missing, and file not found when "a" exists.
      n = (p.has_parent_path() && !fs::exists(p.parent_path(), ec)) ? ErrPathNotFound : ErrFileNotFound;
      break;
    }
    case ENOTDIR: n = ErrPathNotFound; break;
    case EACCES: case EPERM: case EROFS: n = ErrPermissionDenied; break;
    case EEXIST: n = ErrFileExists; break;
    // A file grown past what the system allows it is, for the user, a disk
    // that has no more room for it.
    case ENOSPC: case EDQUOT: case EFBIG: n = ErrDiskFull; break;
    case EISDIR: n = ErrPathFileAccess; break;
    case ENAMETOOLONG: n = ErrBadFileNameOrNumber; break;
    default: n = ErrDeviceIO; break;
  }
  Raise(n, ErrorDescription(n) + " : " + std::string(path));
}

// Null unless SetReplaceStepWatcher gave a function; it then hears of each stage of a replacement
// as it is passed.
void (*g_etapes)(ReplaceStep) = nullptr;

void Etape(ReplaceStep etape) {
  if (g_etapes) g_etapes(etape);
}

// The work name stays in the target's folder, because a rename cannot cross file systems.
// KillWorkFilesBeside recognises these names by their shape, so the two must change together.
std::string TempNameBeside(const fs::path& target) {
  static std::mt19937_64 rng{std::random_device{}()};
  char buf[32];
  // Padding with zeros keeps the number at 16 digits even when it is small; with ".~" and the
  // final NUL that makes 19 of the 32 bytes.
  std::snprintf(buf, sizeof buf, ".~%016llx", static_cast<unsigned long long>(rng()));
  return (target.parent_path() / (target.filename().string() + buf)).string();
}

// A rename survives a power cut once the folder that holds the name is flushed. Errors are ignored
// here: the rename has already taken place and cannot be reported as failed.
void FsyncDir(const fs::path& file) {
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) { ::fsync(fd); ::close(fd); }
}

// RenameOver over operating-system paths; `target` names the target in the
// errors.
void RenameOverOs(const fs::path& written, const fs::path& os, std::string_view target) {
  // The content has to be on the disk before the name changes, otherwise a power cut could leave
  // the target's name on an incomplete file. The flush covers what was written through other
  // descriptors too, so opening for reading is enough.
  const int fd = ::open(written.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseErrno(errno, ProgramPath(written));
  // EINVAL says that this kind of file cannot be flushed, which is not a failure to write.
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
  // Kept before close, which may set errno itself.
  const int err = errno;
  ::close(fd);
  if (!flushed) RaiseErrno(err, ProgramPath(written));
  Etape(ReplaceStep::Flushed);
  // The rename replaces an existing target in one step. When it fails the written file is still
  // there, and removing it is up to the caller.
  if (::rename(written.c_str(), os.c_str()) != 0) RaiseErrno(errno, target);
  Etape(ReplaceStep::Renamed);
  FsyncDir(os);
  Etape(ReplaceStep::FolderFlushed);
}

}  // namespace

// The program's text is cp1252 and the system's UTF-8, so a path handed straight to a system call
// would miss names with accents.
fs::path OsPath(std::string_view path) {
  std::string p = cp1252::ToUtf8(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return fs::path(p);
}

// Converts the characters back but leaves the slashes forward; OsPath accepts the result again.
std::string ProgramPath(const fs::path& path) { return cp1252::FromUtf8(path.string()); }

// ---- BinaryFile ----------------------------------------------------------

namespace {

// Bytes of address space a mapping takes beyond the file, so that appends do
// not remap at every write.
constexpr size_t kMapSlack = size_t{1} << 20;

// A read from a mapping faults (SIGBUS) when its page no longer has a file
// behind it: the copy is then abandoned and the caller reads through pread.
// Volatile: the compiler must not drop the store around a copy it knows.
thread_local sigjmp_buf* volatile t_mapGuard = nullptr;
// Filled in when OnSigbus is installed, so that faults foreign to this code can be passed on.
struct sigaction g_previousSigbus {};

// A bad memory access is signalled to the thread that made it, so the thread's own guard tells
// whether a mapped read was under way.
void OnSigbus(int sig, siginfo_t* info, void* context) {
  if (t_mapGuard) siglongjmp(*t_mapGuard, 1);
  // Not a read of ours: what was there before acts.
  if (g_previousSigbus.sa_flags & SA_SIGINFO) {
    if (g_previousSigbus.sa_sigaction) return g_previousSigbus.sa_sigaction(sig, info, context);
  } else if (g_previousSigbus.sa_handler != SIG_DFL && g_previousSigbus.sa_handler != SIG_IGN) {
    return g_previousSigbus.sa_handler(sig);
  }
  ::signal(SIGBUS, SIG_DFL);
  ::raise(SIGBUS);
}

void GuardMappedReads() {
  // A static initialiser runs once even when several threads arrive together. A second
  // installation would record OnSigbus as its own predecessor and make it call itself.
  static const bool installed = [] {
    struct sigaction sa {};
    sa.sa_sigaction = OnSigbus;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;  // SIGBUS stays unblocked after the jump out
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGBUS, &sa, &g_previousSigbus) == 0;
  }();
  (void)installed;
}

// Copies from the mapping; false when the mapping faulted.
bool CopyMapped(char* out, const char* from, size_t length) {
  sigjmp_buf jump;
  // The signal mask is not saved (0), which makes the call cheap; SA_NODEFER is what allows that.
  // Control comes here a second time, with a value other than 0, when the copy faults. Part of
  // `out` may then be written already.
  if (sigsetjmp(jump, 0) != 0) {
    t_mapGuard = nullptr;
    return false;
  }
  // The guard points into this stack frame, so both ways out must clear it.
  t_mapGuard = &jump;
  // The two fences stop the compiler from moving the copy outside the stretch where the guard is
  // set.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(out, from, length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_mapGuard = nullptr;
  return true;
}

// Looks for a byte in the mapping: its offset from `from`, `length` when
// absent, -1 when the mapping faulted.
int64_t FindMapped(const char* from, size_t length, char byte) {
  sigjmp_buf jump;
  // Guarded as in CopyMapped. A fault gives -1 rather than `length`, so that the caller searches
  // again by other means and does not take the byte for absent.
  if (sigsetjmp(jump, 0) != 0) {
    t_mapGuard = nullptr;
    return -1;
  }
  t_mapGuard = &jump;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const void* hit = std::memchr(from, byte, length);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  t_mapGuard = nullptr;
  return hit ? static_cast<const char*>(hit) - from : static_cast<int64_t>(length);
}

}  // namespace

// An exception leaving a destructor would end the program, so a failure to write the held bytes is
// lost here. Callers that need to know of it call Close themselves.
BinaryFile::~BinaryFile() {
  try {
    Close();
  } catch (const RuntimeError&) {
  }
}

BinaryFile::BinaryFile(BinaryFile&& o) noexcept
    : fd_(o.fd_), held_(std::move(o.held_)), holdCapacity_(o.holdCapacity_), path_(std::move(o.path_)),
      size_(o.size_), map_(o.map_), mapLength_(o.mapLength_), mapRefused_(o.mapRefused_), synced_(o.synced_) {
  // The source is left closed: without descriptor or mapping, its destructor has nothing to
  // release twice. A string moved from has unspecified content, hence the explicit clear.
  o.held_.clear();
  o.holdCapacity_ = 0;
  o.fd_ = -1;
  o.map_ = nullptr;
  o.mapLength_ = 0;
}

BinaryFile& BinaryFile::operator=(BinaryFile&& o) noexcept {
  if (this != &o) {
    // The file this object had is written out and closed before the other is taken over. On
    // self-assignment that would close the very file to keep, hence the test above.
    Close();
    fd_ = o.fd_;
    held_ = std::move(o.held_);
    holdCapacity_ = o.holdCapacity_;
    o.held_.clear();
    o.holdCapacity_ = 0;
    path_ = std::move(o.path_);
    size_ = o.size_;
    map_ = o.map_;
    mapLength_ = o.mapLength_;
    mapRefused_ = o.mapRefused_;
    synced_ = o.synced_;
    o.fd_ = -1;
    o.map_ = nullptr;
    o.mapLength_ = 0;
  }
  return *this;
}

void BinaryFile::Open(std::string_view path, Mode mode, bool create) {
  // An object holds one file at a time; Close comes before another Open.
  if (fd_ >= 0) Raise(ErrFileAlreadyOpen);
  fs::path p = OsPath(path);
  int flags = mode == Mode::ReadOnly ? O_RDONLY : O_RDWR;
  if (mode == Mode::ReadWrite && create) flags |= O_CREAT;
  int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) RaiseErrno(errno, path);
  struct stat st {};
  // The system lets a folder be opened for reading, so it is recognised and refused afterwards.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Raise(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + " : " + std::string(path));
  }
  // The members change once the checks are passed, so a refused Open leaves the object closed.
  fd_ = fd;
  path_ = std::string(path);
  size_ = static_cast<int64_t>(st.st_size);
  // Pipes, devices and the like are read through pread.
  mapRefused_ = !S_ISREG(st.st_mode);
  synced_ = false;  // what others wrote may not be on the disk yet
}

void BinaryFile::Close() {
  // What is held is written before the file closes; a failure closes it all the same.
  std::exception_ptr failure;
  if (fd_ >= 0) {
    try {
      WriteHeld();
    } catch (const RuntimeError&) {
      failure = std::current_exception();
    }
  }
  held_.clear();
  holdCapacity_ = 0;
  Unmap();
  mapRefused_ = false;
  size_ = 0;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  // Raised last, when the descriptor and the mapping are released and the object can be opened
  // again.
  if (failure) std::rethrow_exception(failure);
}

void BinaryFile::Unmap() const {
  if (map_) ::munmap(const_cast<char*>(map_), mapLength_);
  map_ = nullptr;
  mapLength_ = 0;
}

// Gives the start of a mapping that covers the first `end` bytes, or null when the caller has to
// use ReadDirect. The mapping starts at byte 0, so file offsets index it directly. A call that
// remaps makes pointers from earlier calls invalid.
const char* BinaryFile::Mapped(int64_t end) const {
  if (mapRefused_ || end <= 0) return nullptr;
  if (map_ && static_cast<int64_t>(mapLength_) >= end) return map_;
  Unmap();
  // For a file of 3 MB the mapping takes 4 MB, and appends reach 4 MB before a new one is needed.
  // Addresses past the end of the file must not be read, which is why callers stay within size_.
  size_t length = static_cast<size_t>(std::max(end, size_)) + kMapSlack;
  // MAP_SHARED lets later writes to the file show through the mapping.
  void* m = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, 0);
  if (m == MAP_FAILED) {
    // Remembered until the file is closed, so that a system that refuses is not asked at each
    // read.
    mapRefused_ = true;
    return nullptr;
  }
  GuardMappedReads();
  map_ = static_cast<const char*>(m);
  mapLength_ = length;
  return map_;
}

// How many of `length` bytes exist from `offset`. With a known size of 100, offset 90 and length
// 20, the system is asked for the size again; if it is still 100 the answer is 10. A read inside
// the known size does not notice that the file was cut short by others, and the guarded copies
// deal with that case.
size_t BinaryFile::Available(int64_t offset, size_t length) const {
  if (offset + static_cast<int64_t>(length) > size_) {
    // Another program may have made the file longer.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) RaiseErrno(errno, path_);
    size_ = static_cast<int64_t>(st.st_size);
  }
  if (offset >= size_) return 0;
  return static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(length), size_ - offset));
}

size_t BinaryFile::ReadDirect(int64_t offset, char* out, size_t length) const {
  size_t done = 0;
  while (done < length) {
    // pread may give fewer bytes than asked without being at the end, so the loop goes on until it
    // returns 0 or the buffer is full.
    ssize_t r = ::pread(fd_, out + done, length - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (r < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno, path_);
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return done;
}

// Checks shared by the reads. Positions count from 1, offsets from 0.
size_t BinaryFile::Readable(int64_t position, size_t length) const {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (position < 1) Raise(ErrBadFileNameOrNumber, "Numéro d'enregistrement incorrect");
  // The end of the read is passed so that held appends are written when the read goes past size_,
  // and can stay held otherwise.
  WriteHeld(position - 1 + static_cast<int64_t>(length));
  return Available(position - 1, length);
}

size_t BinaryFile::Copy(int64_t offset, char* out, size_t there) const {
  if (there == 0) return 0;
  const char* m = Mapped(offset + static_cast<int64_t>(there));
  // After a fault the whole stretch is read again from its start. The result can then be less than
  // `there`, if the file has become shorter.
  if (m && CopyMapped(out, m + offset, there)) return there;
  return ReadDirect(offset, out, there);
}

size_t BinaryFile::Read(int64_t position, char* out, size_t length) const {
  // A read that lies inside the known size and the mapping has nothing to
  // check: no held bytes reach it, the size need not be asked again.
  const int64_t fin = position - 1 + static_cast<int64_t>(length);
  if (position >= 1 && map_ && fin <= size_ && fin <= static_cast<int64_t>(mapLength_) &&
      CopyMapped(out, map_ + (position - 1), length))
    return length;
  // Also reached when the copy above faulted. Readable runs before Copy, so held bytes are in the
  // file and size_ is current when the copy starts.
  return Copy(position - 1, out, Readable(position, length));
}

std::string BinaryFile::GetAvailable(int64_t position, size_t length) const {
  std::string out(Readable(position, length), '\0');
  // Cut again to what was really copied, in case the file shrank after Readable looked.
  out.resize(Copy(position - 1, out.data(), out.size()));
  return out;
}

// The result has `length` bytes whatever the file holds: with 4 bytes left and 10 asked, 6 NUL
// bytes follow.
std::string BinaryFile::Get(int64_t position, size_t length) const {
  std::string out = GetAvailable(position, length);
  out.resize(length, '\0');
  return out;
}

void BinaryFile::Prefetch(int64_t position) const {
  // A prefetch never faults, even on a page the file no longer reaches.
  if (position >= 1 && map_ && position <= size_ && position <= static_cast<int64_t>(mapLength_))
    __builtin_prefetch(map_ + (position - 1));
}

// Answers from the present mapping or not at all: no mapping is made, nothing held is written and
// the size is not asked for. False means that Read is needed, not that the bytes are missing, and
// `out` may then be partly overwritten.
bool BinaryFile::Peek(int64_t position, char* out, size_t length) const {
  const int64_t fin = position - 1 + static_cast<int64_t>(length);
  return position >= 1 && map_ && fin <= size_ && fin <= static_cast<int64_t>(mapLength_) &&
         CopyMapped(out, map_ + (position - 1), length);
}

// Returns the position of the byte, counted from 1, or 0 when it is not among the `limit` bytes
// from `position`. With position 11 and the byte at offset 14, `at` is 4 and the result 15.
int64_t BinaryFile::Find(int64_t position, char byte, size_t limit) const {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (position < 1) Raise(ErrBadFileNameOrNumber, "Numéro d'enregistrement incorrect");
  const int64_t offset = position - 1;
  // Inside the known size and the mapping: as Read.
  const int64_t fin = offset + static_cast<int64_t>(limit);
  if (map_ && fin <= size_ && fin <= static_cast<int64_t>(mapLength_)) {
    const int64_t at = FindMapped(map_ + offset, limit, byte);
    // A fault (-1) falls through to the slower way.
    if (at >= 0) return at < static_cast<int64_t>(limit) ? position + at : 0;
  }
  WriteHeld(fin);
  const size_t there = Available(offset, limit);
  if (there == 0) return 0;
  if (const char* m = Mapped(offset + static_cast<int64_t>(there))) {
    int64_t at = FindMapped(m + offset, there, byte);
    if (at >= 0) return at < static_cast<int64_t>(there) ? position + at : 0;
  }
  char buffer[65536];
  for (size_t done = 0; done < there;) {
    // Without a usable mapping the stretch is searched in pieces of 64 KB, the last one cut to
    // what remains.
    size_t got = ReadDirect(offset + static_cast<int64_t>(done), buffer, std::min(sizeof buffer, there - done));
    if (got == 0) break;
    if (const void* hit = std::memchr(buffer, byte, got))
      return position + static_cast<int64_t>(done) + (static_cast<const char*>(hit) - buffer);
    done += got;
  }
  return 0;
}

void BinaryFile::Put(int64_t position, std::string_view bytes) {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  if (position < 1) Raise(ErrBadFileNameOrNumber, "Numéro d'enregistrement incorrect");
  // Held bytes are the continuation of the file, so a write joins them if it starts right after
  // them: with size_ at 100 and 20 bytes held, that is position 121.
  if (holdCapacity_ > 0 && position - 1 == size_ + static_cast<int64_t>(held_.size()) &&
      held_.size() + bytes.size() <= holdCapacity_) {
    held_.append(bytes);
    return;
  }
  // Anything else first sends the held bytes out, which keeps the writes in order and brings size_
  // up to date for the test below.
  WriteHeld();
  // An append that did not fit beside the old bytes may start a new hold. One as large as the
  // capacity gains nothing from it and goes straight to the file.
  if (holdCapacity_ > 0 && position - 1 == size_ && bytes.size() < holdCapacity_) {
    held_.assign(bytes);
    return;
  }
  WriteDirect(position, bytes);
}

void BinaryFile::WriteDirect(int64_t position, std::string_view bytes) const {
  // Cleared before the first byte goes out, so that a write that fails halfway still leaves Flush
  // something to do.
  synced_ = false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(position - 1 + static_cast<int64_t>(done)));
    if (w < 0) {
      if (errno == EINTR) continue;
      // Bytes that went out before the failure are in the file and count in its size.
      size_ = std::max(size_, position - 1 + static_cast<int64_t>(done));
      RaiseErrno(errno, path_);
    }
    done += static_cast<size_t>(w);
  }
  size_ = std::max(size_, position - 1 + static_cast<int64_t>(done));
}

// Does nothing when a read that ends at `readEnd` stays within size_; a negative value asks for
// the write in any case. It is const because reads need it too.
void BinaryFile::WriteHeld(int64_t readEnd) const {
  if (held_.empty() || (readEnd >= 0 && readEnd <= size_)) return;
  std::string bytes;
  // held_ is emptied before the write, so bytes whose write failed are not sent again by a later
  // call, such as the one in Close.
  bytes.swap(held_);
  WriteDirect(size_ + 1, bytes);
  bytes.clear();
  held_.swap(bytes);  // keeps the buffer's capacity
}

void BinaryFile::HoldAppends(size_t capacity) {
  // Capacity 0 ends the holding, so nothing may stay behind in memory.
  if (capacity == 0) WriteHeld();
  holdCapacity_ = capacity;
  if (capacity > 0) held_.reserve(capacity);
}

int64_t BinaryFile::Lof() const {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  // Held bytes belong to the length the caller expects. The size is then asked from the system,
  // since others may have written too.
  WriteHeld();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) RaiseErrno(errno, path_);
  size_ = static_cast<int64_t>(st.st_size);
  return size_;
}

void BinaryFile::Truncate(int64_t length) {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  // Held bytes belong at the old end, so they have to be in the file before the cut; written
  // later, they would land after the new end.
  WriteHeld();
  synced_ = false;
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) RaiseErrno(errno, path_);
  // The pages past the new end are no longer read: a read there stops at the end.
  size_ = length;
}

void BinaryFile::Flush() {
  if (fd_ < 0) return;
  WriteHeld();
  // Nothing was written through this object since the last flush, so the costly fsync is spared.
  if (synced_) return;
  if (::fsync(fd_) != 0 && errno != EINVAL) RaiseErrno(errno, path_);
  synced_ = true;
}

// ---- LineReader ----------------------------------------------------------

void LineReader::Open(std::string_view path) { OpenBytes(ReadAll(path)); }

void LineReader::OpenBytes(std::string bytes) {
  data_ = std::move(bytes);
  // The view points into data_, which the reader keeps for as long as lines are read from it.
  OpenView(data_);
}

void LineReader::OpenView(std::string_view bytes) {
  // The bytes are not copied: they must outlive the reading and the lines it gives.
  view_ = bytes;
  pos_ = 0;
  // The remembered CR belongs to the previous text.
  nextCrKnown_ = false;
  // A UTF-8 byte order mark is skipped, so that it does not become part of the first line.
  if (view_.size() >= 3 && static_cast<unsigned char>(view_[0]) == 0xEF &&
      static_cast<unsigned char>(view_[1]) == 0xBB && static_cast<unsigned char>(view_[2]) == 0xBF)
    pos_ = 3;
}

// Gives the next line without its line end, as a view into the text. A last line without a line
// end is still a line, but a line end at the very end does not open another: "a\r\nb\r\n" gives
// "a", "b", then false.
bool LineReader::ReadLine(std::string_view& line) {
  line = {};
  const size_t size = view_.size();
  if (pos_ >= size) return false;
  const char* data = view_.data();
  if (crLfOnly_) {
    // Here a lone LF or CR belongs to the line: "a\nb\r\n" is the one line "a\nb". The search goes
    // on after such an LF, while pos_ stays at the start of the line.
    for (size_t p = pos_;;) {
      const void* lf = std::memchr(data + p, '\n', size - p);
      if (!lf) {
        line = view_.substr(pos_);
        pos_ = size;
        return true;
      }
      const size_t end = static_cast<size_t>(static_cast<const char*>(lf) - data);
      if (end > pos_ && data[end - 1] == '\r') {
        line = view_.substr(pos_, end - 1 - pos_);
        pos_ = end + 1;
        return true;
      }
      p = end + 1;
    }
  }
  // The next CR is sought again only once passed: a file without any is
  // gone through for it once.
  if (!nextCrKnown_ || nextCr_ < pos_) {
    const void* cr = std::memchr(data + pos_, '\r', size - pos_);
    nextCr_ = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : size;
    nextCrKnown_ = true;
  }
  // The search for LF stops at the next CR, so `end` is the nearer of the two, or the size when
  // neither is left.
  const void* lf = std::memchr(data + pos_, '\n', nextCr_ - pos_);
  const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : nextCr_;
  if (end >= size) {
    line = view_.substr(pos_);
    pos_ = size;
    return true;
  }
  line = view_.substr(pos_, end - pos_);
  // A second character is skipped if it is the other one of the pair. In "\n\n" the two are equal,
  // and the second ends an empty line of its own.
  char first = data[end];
  pos_ = end + 1;
  // CR LF and LF CR are one line end.
  if (pos_ < size && (data[pos_] == '\r' || data[pos_] == '\n') && data[pos_] != first) ++pos_;
  return true;
}

bool LineReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLine(view);
  // The copy stays valid after the reader is gone. At the end of the text the view is empty, and
  // so is the line.
  line.assign(view);
  return read;
}

// ---- TextWriter ----------------------------------------------------------

TextWriter::~TextWriter() {
  // A writer still open here was not closed properly: an atomic one removes its work file and
  // leaves the target as it was, another keeps what reached the file.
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
  // A work file starts empty, so appending goes to the target itself.
  if (atomic && !append) {
    tempPath_ = TempNameBeside(p);
    target = tempPath_;
  }
  FILE* f = std::fopen(target.c_str(), append ? "ab" : "wb");
  if (!f) RaiseErrno(errno, path);
  file_ = f;
  failed_ = 0;
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_) Raise(ErrBadFileNameOrNumber);
  // fwrite fills a buffer, so a full disk may show at a later call than the one whose bytes are
  // lost. The first error is kept in failed_ for Close.
  if (std::fwrite(bytes.data(), 1, bytes.size(), static_cast<FILE*>(file_)) != bytes.size()) {
    const int err = errno ? errno : EIO;
    if (!failed_) failed_ = err;
    RaiseErrno(err, ProgramPath(path_));
  }
}

void TextWriter::Print(std::string_view line) {
  Write(line);
  Write("\r\n");
}

void TextWriter::Close() {
  if (!file_) return;
  FILE* f = static_cast<FILE*>(file_);
  // Cleared first, so that the writer counts as closed even if an error is raised below.
  file_ = nullptr;
  bool ok = std::fflush(f) == 0;
  int err = errno;
  // The flush can succeed after an earlier write failed, but bytes are missing then, and such a
  // file must not replace the target.
  if (ok && failed_) {
    ok = false;
    err = failed_;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    RaiseErrno(err ? err : EIO, ProgramPath(path_));
  }
  if (!tempPath_.empty()) {
    const std::string temp = std::move(tempPath_);
    tempPath_.clear();
    try {
      // Reached once flush and close have both succeeded. When the replacement fails, the work
      // file is removed and the old target remains.
      RenameOverOs(temp, path_, ProgramPath(path_));
    } catch (const RuntimeError&) {
      ::unlink(temp.c_str());
      throw;
    }
  }
}

// ---- PieceWriter ---------------------------------------------------------

void PieceWriter::Open(std::string_view path) {
  if (fd_ >= 0) Raise(ErrFileAlreadyOpen);
  const fs::path p = OsPath(path);
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) RaiseErrno(errno, path);
  fd_ = fd;
  path_ = std::string(path);
  held_.clear();
  written_ = 0;
}

void PieceWriter::Write(std::string_view bytes) {
  if (fd_ < 0) Raise(ErrBadFileNameOrNumber);
  held_.append(bytes);
  // Less than a piece is kept for later.
  if (held_.size() < piece_) return;
  const auto piece = static_cast<int64_t>(piece_);
  const int64_t fin = written_ + static_cast<int64_t>(held_.size());
  // Writes up to the last multiple of piece_ in the file and keeps the rest. With pieces of 100
  // and 250 bytes held, 200 go out and 50 stay; 130 more make 180, of which 100 go out, up to
  // offset 300.
  WriteHeld(static_cast<size_t>(fin / piece * piece - written_));
}

void PieceWriter::Print(std::string_view line) {
  Write(line);
  Write("\r\n");
}

// Writes the first `n` held bytes. On failure the file is closed and the rest dropped, so a later
// Write raises and a later Close does nothing.
void PieceWriter::WriteHeld(size_t n) {
  std::string_view bytes = std::string_view(held_).substr(0, n);
  while (!bytes.empty()) {
    const ssize_t w = ::write(fd_, bytes.data(), bytes.size());
    if (w < 0 && errno == EINTR) continue;
    // A write of 0 bytes is treated as an error, since trying again could go on for ever.
    if (w <= 0) {
      const int err = w < 0 ? errno : EIO;
      held_.clear();
      ::close(fd_);
      fd_ = -1;
      RaiseErrno(err, path_);
    }
    bytes.remove_prefix(static_cast<size_t>(w));
  }
  held_.erase(0, n);
  written_ += static_cast<int64_t>(n);
}

void PieceWriter::Close() {
  if (fd_ < 0) return;
  WriteHeld(held_.size());
  const int fd = fd_;
  // Marked closed before the result is looked at, so that the descriptor is not closed twice.
  fd_ = -1;
  if (::close(fd) != 0) RaiseErrno(errno, path_);
}

// Gives up the file without raising a write error: what is held is still written if possible, and
// the file stays where it is.
void PieceWriter::Abandon() {
  if (fd_ < 0) return;
  try {
    WriteHeld(held_.size());
  } catch (const RuntimeError&) {
    return;  // the file is closed
  }
  ::close(fd_);
  fd_ = -1;
}

// ---- whole files and file operations -------------------------------------

std::string ReadAll(std::string_view path) {
  fs::path p = OsPath(path);
  FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) RaiseErrno(errno, path);
  std::string data;
  struct stat st {};
  // The size serves to reserve memory. Reading goes on to the real end, so a file that has grown,
  // or that reports size 0, is still read whole.
  if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    const auto taille = static_cast<size_t>(st.st_size);
    data.reserve(taille);
    // A large file goes into huge pages where the system gives them: a
    // fresh buffer of tens of megabytes is otherwise touched in thousands
    // of small pages, each a trap that costs more than reading it.
    constexpr uintptr_t kPage = uintptr_t{2} << 20;
    // Huge pages must start and end on multiples of 2 MB, so the start is rounded up and the end
    // down: a buffer of 9 MB at address 3 MB gives the range from 4 MB to 12 MB.
    const auto debut = (reinterpret_cast<uintptr_t>(data.data()) + kPage - 1) & ~(kPage - 1);
    const auto fin = (reinterpret_cast<uintptr_t>(data.data()) + taille) & ~(kPage - 1);
    if (taille >= 4 * kPage && fin > debut) ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
  }
  // Read in pieces appended to the reserved string: a string is not sized
  // without being filled, and filling it costs a pass over every byte.
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  // Asked before fclose, after which the stream may not be used.
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) RaiseErrno(EIO, path);
  return data;
}

// Both paths must be on the same file system; across two of them the rename fails and raises.
void RenameOver(std::string_view written, std::string_view target) {
  RenameOverOs(OsPath(written), OsPath(target), target);
}

// Tries random names until one is free. Nothing is created, so the name is not reserved for the
// caller.
std::string PathBeside(std::string_view target) {
  const fs::path os = OsPath(target);
  std::error_code ec;
  for (;;) {
    fs::path p = TempNameBeside(os);
    if (!fs::exists(p, ec)) return ProgramPath(p);
  }
}

void KillWorkFilesBeside(std::string_view target) {
  // The names TempNameBeside gives: the target's, ".~" and 16 hex digits.
  const std::string pattern = std::string(target) + ".~" + std::string(16, '?');
  const fs::path dir = OsPath(target).parent_path();
  for (const std::string& name : DirList(pattern)) {
    // "?" matches any character, so the last 16 must be checked: a file called
    // "base.~backup-of-monday" fits the pattern for "base" but is kept. A name that matched has at
    // least 16 characters.
    if (name.find_first_not_of("0123456789abcdef", name.size() - 16) != std::string::npos) continue;
    std::error_code ec;
    // A file that cannot be removed is passed over and the others are still tried.
    fs::remove(dir / OsPath(name), ec);
  }
}

void SetReplaceStepWatcher(void (*watcher)(ReplaceStep)) { g_etapes = watcher; }

void AtomicReplace(std::string_view path, std::string_view bytes) {
  TextWriter w;
  w.Open(path, false, true);
  // If this raises, the writer's destructor removes the work file and the target is untouched.
  w.Write(bytes);
  w.Close();
}

void Kill(std::string_view path) {
  fs::path p = OsPath(path);
  std::string name = p.filename().string();
  // Wildcards count in the last part of the path alone; the folder is taken as written.
  if (name.find_first_of("*?") != std::string::npos) {
    auto names = DirList(path);
    if (names.empty()) Raise(ErrFileNotFound, ErrorDescription(ErrFileNotFound) + " : " + std::string(path));
    for (const auto& n : names) {
      fs::path f = p.parent_path() / OsPath(n);
      // The first failure stops the loop, and the files before it are already gone.
      if (::unlink(f.c_str()) != 0) RaiseErrno(errno, ProgramPath(f));
    }
    return;
  }
  struct stat st {};
  // A folder is reported as a file that was not found.
  if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RaiseErrno(ENOENT, path);
  if (::unlink(p.c_str()) != 0) RaiseErrno(errno, path);
}

void FileCopy(std::string_view source, std::string_view destination) {
  // The source is in memory before the destination is touched, so a failed read leaves the
  // destination as it was. Content is copied, not permissions.
  std::string data = ReadAll(source);
  AtomicReplace(destination, data);
}

void Name(std::string_view oldPath, std::string_view newPath) {
  fs::path a = OsPath(oldPath), b = OsPath(newPath);
  std::error_code ec;
  if (!fs::exists(a, ec)) RaiseErrno(ENOENT, oldPath);
  // The system's rename would silently replace an existing file, so this has to be refused
  // beforehand.
  if (fs::exists(b, ec)) Raise(ErrFileExists, ErrorDescription(ErrFileExists) + " : " + std::string(newPath));
  if (::rename(a.c_str(), b.c_str()) != 0) RaiseErrno(errno, newPath);
}

void MkDir(std::string_view path) {
  fs::path p = OsPath(path);
  if (::mkdir(p.c_str(), 0755) != 0) {
    // RaiseErrno would report an existing file here; for a folder the error is path/file access.
    if (errno == EEXIST) Raise(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + " : " + std::string(path));
    RaiseErrno(errno, path);
  }
}

void RmDir(std::string_view path) {
  fs::path p = OsPath(path);
  // A folder with something in it gives permission denied; left as it is, the code would fall
  // under device error.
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
  // The length on the disk: appends that an open BinaryFile still holds are not in it.
  if (::stat(OsPath(path).c_str(), &st) != 0) RaiseErrno(errno, path);
  return static_cast<int64_t>(st.st_size);
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with backtracking on the last "*".
  size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  // On a mismatch the last "*" takes one more character and the comparison restarts after it. For
  // "abcbd" against "a*bd", "b" fits at once but "d" fails on "c"; the star then takes "b", then
  // "c", and "bd" fits the rest.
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

// Gives the names of regular files, without their folder. A folder that is missing or cannot be
// read gives an empty list, not an error.
std::vector<std::string> DirList(std::string_view pattern) {
  fs::path p = OsPath(pattern);
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  std::string pat = ProgramPath(p.filename());
  // A pattern that ends in a slash names a folder and lists everything in it.
  if (pat.empty()) pat.push_back('*');
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = ProgramPath(it->path().filename());
    if (MatchesPattern(name, pat)) names.push_back(name);
  }
  // The system gives the entries in no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
// The list and the next index are shared by both forms of Dir, so one listing is under way at a
// time, and a call with a pattern drops the previous one.
std::vector<std::string> g_dirNames;
size_t g_dirNext = 0;
}  // namespace

std::string Dir(std::string_view pattern) {
  g_dirNames = DirList(pattern);
  g_dirNext = 0;
  return Dir();
}

std::string Dir() {
  // An empty string marks the end. The names are those found when the listing began, so a file may
  // have gone since.
  if (g_dirNext >= g_dirNames.size()) return {};
  return g_dirNames[g_dirNext++];
}

}  // namespace vb
