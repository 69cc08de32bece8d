// Files over Windows-1252 paths: the random-access binary file, the line
// reader, the CR LF text writer and the file operations. Failures raise the
// run-time file errors (53, 55, 57, 58, 61, 62, 70, 75, 76).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// The operating system's form of a Windows-1252 path ("\" becomes "/").
std::filesystem::path OsPath(std::string_view path);
// The program's form of an operating-system path.
std::string ProgramPath(const std::filesystem::path& path);

// A binary file opened for random access; positions count from 1.
//
// Reads are served from a read-only shared mapping of the file, kept in step
// as the file grows; writes go to the disk at once (pwrite), and the mapping
// sees them as every other reader of the file does. Where the file cannot be
// mapped, reads fall back on pread. A fault on the mapping (the file cut short
// by another program, a failing disk) reads through pread instead, which
// gives the short read or the file error; bytes that another program cut off
// may also read as zeros.
class BinaryFile {
 public:
  enum class Mode { ReadWrite, ReadOnly };
  BinaryFile() = default;
  ~BinaryFile();
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;

  // ReadWrite creates a missing file (as the run time's Open For Binary does);
  // `create = false` refuses a missing file with error 53 instead.
  void Open(std::string_view path, Mode mode = Mode::ReadWrite, bool create = true);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Reads `length` bytes at `position`; bytes past the end read as NUL, as
  // the run time's Get of a fixed-length string does.
  std::string Get(int64_t position, size_t length) const;
  // Reads what there is, up to `length` bytes (short at the end of the file).
  std::string GetAvailable(int64_t position, size_t length) const;
  // The same into `out`, which holds `length` bytes: the count read, the
  // rest of `out` left as it was. Nothing is allocated.
  size_t Read(int64_t position, char* out, size_t length) const;
  // Position of the first `byte` in the `limit` bytes from `position`, 0 when
  // none is there before the end of the file.
  int64_t Find(int64_t position, char byte, size_t limit) const;
  // Asks the processor to bring the bytes at `position` near, when the
  // mapping holds them: a hint that reads nothing and changes nothing, so
  // that a walk can ask for what it reads next before it needs it.
  void Prefetch(int64_t position) const;
  // Copies `length` bytes at `position` into `out` when the mapping holds
  // them inside the file's known size, as Read does there; false, with
  // nothing read, anywhere else. Nothing is written back or asked of the
  // system: for hints.
  bool Peek(int64_t position, char* out, size_t length) const;
  void Put(int64_t position, std::string_view bytes);
  int64_t Lof() const;
  void Truncate(int64_t length);
  // Writes everything to the disk (fsync). A second Flush with nothing
  // written or cut through this object between has nothing to add and
  // returns at once; the first one after Open always asks the disk.
  void Flush();

  // With a capacity, bytes put at the end of the file are gathered in memory
  // and go to the file in one write when they reach it, and before anything
  // else that reads or writes the file (a read that reaches them, a write
  // elsewhere, Lof, Truncate, Flush, Close), so that the file goes through
  // the same states, fewer of them. 0 writes what is held and every later
  // Put at once (the default).
  void HoldAppends(size_t capacity);
  // Forgets what is held without writing it (a file about to be deleted).
  void DropHeldAppends() { held_.clear(); }

 private:
  // Bytes there are from offset `offset` (0-based) up to `length`, the size
  // asked of the disk again when the file seems to end before.
  size_t Available(int64_t offset, size_t length) const;
  // What a read of `length` bytes at `position` finds there once the held
  // bytes it reaches are written (the checks of every read).
  size_t Readable(int64_t position, size_t length) const;
  // Copies `there` bytes from offset `offset`, which Available gave: the
  // count copied.
  size_t Copy(int64_t offset, char* out, size_t there) const;
  // The mapping covering the first `end` bytes, null when there is none.
  const char* Mapped(int64_t end) const;
  void Unmap() const;
  size_t ReadDirect(int64_t offset, char* out, size_t length) const;
  void WriteDirect(int64_t position, std::string_view bytes) const;
  // Writes the held bytes; with the end of a read (0-based), only when the
  // read reaches them. A failed write forgets them and raises the error.
  void WriteHeld(int64_t readEnd = -1) const;

  int fd_ = -1;
  mutable std::string held_;  // bytes put after the end of the file, not yet written
  size_t holdCapacity_ = 0;
  std::string path_;
  mutable int64_t size_ = 0;            // the file's size as last known
  mutable const char* map_ = nullptr;   // the mapping, or null
  mutable size_t mapLength_ = 0;        // bytes it spans (may pass the end of the file)
  mutable bool mapRefused_ = false;     // the file cannot be mapped: pread only
  mutable bool synced_ = false;         // nothing written or cut since the last fsync
};

// Reads a text file line by line: CR LF, LF, CR and LF CR end a line; a UTF-8
// byte-order mark at the start is dropped. Lines keep their bytes as they are.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(std::string_view path) { Open(path); }
  // The reader points into its own bytes: it is never copied.
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  void Open(std::string_view path);
  // Opens bytes held in memory (for tests and already-read files).
  void OpenBytes(std::string bytes);
  // Reads bytes that the caller keeps alive and unchanged while it reads
  // (a file read once and gone through more than once).
  void OpenView(std::string_view bytes);
  bool ReadLine(std::string& line);
  // The line as a view into the bytes read, valid while they are.
  bool ReadLine(std::string_view& line);
  bool Eof() const { return pos_ >= view_.size(); }
  // From here on only CR LF ends a line: a lone CR or LF stays in the line
  // (a file whose writer ends every line with CR LF).
  void CrLfOnly() { crLfOnly_ = true; }
  // Fraction read so far, for progress displays.
  int64_t Position() const { return static_cast<int64_t>(pos_); }
  int64_t Size() const { return static_cast<int64_t>(view_.size()); }

 private:
  std::string data_;
  std::string_view view_;
  size_t pos_ = 0;
  size_t nextCr_ = 0;  // the first CR at or after pos_ when known (the size: none)
  bool nextCrKnown_ = false;
  bool crLfOnly_ = false;
};

// Writes a text file whose lines end with CR LF. With `atomic`, the text goes
// to a temporary file beside the target and replaces it only at Close().
// A write that failed fails the Close too, even when the caller went on
// writing after it: a file with a hole never passes for a whole one (an
// atomic one then leaves the old file as it was).
class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  void Open(std::string_view path, bool append = false, bool atomic = false);
  void Print(std::string_view line);   // the line and CR LF
  void Write(std::string_view bytes);  // bytes as they are
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  void* file_ = nullptr;  // FILE*
  std::string path_;
  std::string tempPath_;
  int failed_ = 0;  // the error of the first write that failed since Open
};

// Writes a new file (created, or emptied when it exists) from bytes gathered
// in memory: they go to the file in writes that end on multiples of `piece`
// bytes of its length, the rest at Close. A file of a few pieces takes one
// write, and the system caches a long one in whole pieces rather than in
// pieces of every size that writes across their bounds would leave. A
// failure raises the file error and closes the file.
class PieceWriter {
 public:
  explicit PieceWriter(size_t piece = 65536) : piece_(piece) {}
  ~PieceWriter() { Abandon(); }
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  void Open(std::string_view path);
  void Print(std::string_view line);   // the line and CR LF
  void Write(std::string_view bytes);  // bytes as they are
  // Writes what is gathered and closes.
  void Close();
  // Writes what it can of what is gathered and closes, raising nothing
  // (after an error or a stop).
  void Abandon();
  bool IsOpen() const { return fd_ >= 0; }

 private:
  // Writes the first n bytes gathered.
  void WriteHeld(size_t n);

  int fd_ = -1;
  size_t piece_;
  std::string path_;
  std::string held_;      // gathered, not yet written
  int64_t written_ = 0;   // bytes written to the file
};

// Reads a whole file; error 53 when it does not exist.
std::string ReadAll(std::string_view path);

// The one way a file is replaced. The new file is written beside the target
// (PathBeside), then RenameOver flushes it to the disk, renames it over the
// target in one step and flushes the folder, so that the rename survives a
// crash too. The target is never deleted first: at every moment its name
// gives the old file or the new one, whole. A failure raises the file error
// and leaves the target as it was and the written file where it is.
void RenameOver(std::string_view written, std::string_view target);
// A name for a new file in the folder of `target`, beside it, that no file
// has yet.
std::string PathBeside(std::string_view target);
// Replaces a file with the bytes: written beside it, then RenameOver.
void AtomicReplace(std::string_view path, std::string_view bytes);
// Deletes what writes of `target` through a file beside it (AtomicReplace,
// FileCopy, the atomic writers) left when they were killed before their
// rename; failures are disregarded.
void KillWorkFilesBeside(std::string_view target);
// The steps of RenameOver, each reported to the watcher once it is done
// (tests stop a replacement at each one).
enum class ReplaceStep { Flushed, Renamed, FolderFlushed };
void SetReplaceStepWatcher(void (*watcher)(ReplaceStep));

void Kill(std::string_view path);
void FileCopy(std::string_view source, std::string_view destination);
void Name(std::string_view oldPath, std::string_view newPath);
void MkDir(std::string_view path);
void RmDir(std::string_view path);
bool FileExists(std::string_view path);
bool DirExists(std::string_view path);
int64_t FileLen(std::string_view path);
// File names (no folder) in the folder of the pattern that match its last
// component ("*" and "?", without regard to case), sorted by name.
std::vector<std::string> DirList(std::string_view pattern);
// The run time's Dir: Dir(pattern) gives the first match, Dir() the next, "" at the end.
std::string Dir(std::string_view pattern);
std::string Dir();
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace vb
