// LayOutSvg: the layout program run as a child process, its input and output
// through pipes, ended when the time budget runs out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "zelkit/picture.h"

extern char** environ;

namespace zelkit {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One end of a pipe or socket, closed with its owner.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The two ends of a new channel, both closed on exec; the parent's end does
// not block. The child's standard input is a socket, not a pipe, so that
// writing to a child that has gone ends in EPIPE (MSG_NOSIGNAL), never in a
// SIGPIPE that would end the program drawing the picture.
struct Channel {
  Descriptor parent;
  Descriptor child;
};

Channel OpenPipe(bool parent_reads) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw PictureError(std::string(kPictureNoLayoutProgramReason));
  Channel channel{Descriptor(ends[parent_reads ? 0 : 1]), Descriptor(ends[parent_reads ? 1 : 0])};
  ::fcntl(channel.parent.get(), F_SETFL, O_NONBLOCK);
  return channel;
}

Channel OpenSocket() {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw PictureError(std::string(kPictureNoLayoutProgramReason));
  }
  Channel channel{Descriptor(ends[0]), Descriptor(ends[1])};
  ::fcntl(channel.parent.get(), F_SETFL, O_NONBLOCK);
  return channel;
}

// Where the layout program is: installed, libexec/zelkit/ beside the running
// program's bin/ (build trees put it there too, for the tool and the window);
// otherwise the one this build made (tests and benchmarks).
fs::path LayoutProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path beside = self.parent_path().parent_path() / "libexec" / "zelkit" / "zelkit-layout";
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return ZELKIT_LAYOUT_PROGRAM;
}

// The child process, ended and reaped with its owner unless it was waited for.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  // The exit status, or -1 when it ended otherwise.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_;
};

Child Spawn(const fs::path& program, Channel& in, Channel& out, Channel& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.child.get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.child.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.child.get(), STDERR_FILENO);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw PictureError(std::string(kPictureNoLayoutProgramReason));
  in.child.Close();
  out.child.Close();
  err.child.Close();
  return Child(pid);
}

// Reads what is there; false at the end of the stream.
bool ReadSome(Descriptor& from, std::string& into) {
  char buffer[65536];
  const ssize_t got = ::read(from.get(), buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  from.Close();
  return false;
}

}  // namespace

std::string LayOutSvg(std::string_view dot, std::chrono::milliseconds budget) {
  const Clock::time_point deadline = Clock::now() + budget;
  Channel in = OpenSocket();
  Channel out = OpenPipe(true);
  Channel err = OpenPipe(true);
  Child child = Spawn(LayoutProgram(), in, out, err);

  std::string svg;
  std::string reason;
  std::size_t sent = 0;
  if (dot.empty()) in.parent.Close();
  while (out.parent.get() >= 0 || err.parent.get() >= 0) {
    pollfd fds[3] = {{in.parent.get(), POLLOUT, 0}, {out.parent.get(), POLLIN, 0}, {err.parent.get(), POLLIN, 0}};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) throw PictureError(std::string(kPictureOverTimeReason));  // the child is ended
    if (::poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) {
      throw PictureError(std::string(kPictureLayoutFailedReason));
    }
    if (fds[0].revents != 0) {
      const ssize_t wrote = ::send(in.parent.get(), dot.data() + sent, dot.size() - sent, MSG_NOSIGNAL);
      if (wrote > 0) sent += static_cast<std::size_t>(wrote);
      // All sent, or the child stopped reading: it says why, or fails.
      if (sent == dot.size() || (wrote < 0 && errno != EAGAIN && errno != EINTR)) in.parent.Close();
    }
    if (fds[1].revents != 0) ReadSome(out.parent, svg);
    if (fds[2].revents != 0) ReadSome(err.parent, reason);
  }
  const int status = child.Wait();
  if (status == 0 && !svg.empty()) return svg;
  // Its own reason when it gave one; a layout program that crashed or could
  // not be run (exit status 127 from the spawn) gives none.
  if (status == 1 && !reason.empty()) throw PictureError(reason);
  throw PictureError(std::string(status == 127 ? kPictureNoLayoutProgramReason : kPictureLayoutFailedReason));
}

}  // namespace zelkit
