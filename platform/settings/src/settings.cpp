/*
 * Keeps per-user settings in one INI file per application under the XDG config folder, and reads
 * machine-wide ones from a folder that can be moved. Reads parse whatever file is there and fall
 * back to the default on any problem. Every change runs through update in a fixed order. It checks
 * the app name, creates the folder, locks a sibling .lock file, rereads the file strictly and
 * applies the change. It writes only when the change reports an edit, through a temporary file
 * that is renamed over the original.
 */
#include "settings/settings.h"

#include "settings/ini_document.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace trv::settings {
namespace fs = std::filesystem;
namespace {

constexpr const char* vendor_folder = "travanto";

// The application name becomes a file name: nothing that could leave the folder.
bool valid_app_name(std::string_view app) {
    // Empty and dot names are refused, as are names holding a separator, NUL or line break.
    // "../etc" therefore cannot leave the vendor folder.
    if (app.empty() || app == "." || app == "..") return false;
    for (char c : app)
        if (c == '/' || c == '\\' || c == '\0' || c == '\n' || c == '\r') return false;
    return true;
}

fs::path config_home() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules require. With HOME unset or empty,
    // the folder becomes /.config.
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".config";
}

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Any open failure, a missing file included, gives nullopt. read_document turns that into an
    // empty document.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ini_document read_document(const fs::path& path) {
    return ini_document::parse(read_file(path).value_or(std::string{}));
}

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error("Can't save settings file " + path.string() + ": " + what + ": " +
                             std::strerror(error));
}

class file_descriptor {
public:
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    file_descriptor(file_descriptor&& other) noexcept : fd_(other.release()) {}
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    file_descriptor& operator=(file_descriptor&&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The document a save starts from: empty only when there is no file yet. A
// file that is there but cannot be read fails the save, which would
// otherwise write the one new value over everything the file held.
ini_document read_document_for_update(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A link to itself fails here with ELOOP. A link to a folder opens, but its read below
        // fails with EISDIR.
        if (errno == ENOENT) return {};
        fail("cannot read it", path, errno);
    }
    const file_descriptor file(fd);
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto n = ::read(file.get(), buffer, sizeof buffer);
        // A read interrupted by a signal is retried. Any other read error fails the save.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("cannot read it", path, errno);
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return ini_document::parse(text);
}

// Serialises read-modify-write among consoles of the same user; the lock file
// stays beside the settings so the settings file itself can be replaced.
file_descriptor lock_for_update(const fs::path& file) {
    // Locking the settings file itself would not serialise savers, because every rename puts a new
    // inode under its name. The lock file is never removed, so all savers lock the same one.
    const fs::path lock_path = file.string() + ".lock";
    file_descriptor fd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0) fail("cannot open lock file", lock_path, errno);
    // flock waits for other holders, and EINTR is retried. The lock is released when the returned
    // descriptor closes at the end of update.
    while (::flock(fd.get(), LOCK_EX) != 0)
        if (errno != EINTR) fail("cannot lock", lock_path, errno);
    return fd;
}

void write_atomically(const fs::path& file, const std::string& text) {
    // mkstemp replaces the six X's with a unique suffix. The temporary file lies in the same
    // folder, so the rename stays on one file system.
    std::string temp = file.string() + ".XXXXXX";
    file_descriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) fail("cannot create temporary file", file, errno);
    const auto discard = [&](const char* what) {
        // errno is saved because unlink may overwrite it. The original file is untouched, since
        // nothing has been renamed yet.
        const int error = errno;
        ::unlink(temp.c_str());
        fail(what, file, error);
    };
    std::size_t written = 0;
    while (written < text.size()) {
        // write may accept only part of the text, so the loop continues from the first unwritten
        // byte.
        const auto n = ::write(fd.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) discard("cannot write");
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename, so the new name does not point at contents that are
    // still unwritten.
    if (::fsync(fd.get()) != 0) discard("cannot flush");
    // release passes the descriptor to close so the destructor does not close it a second time. A
    // close error still discards the temporary file.
    if (::close(fd.release()) != 0) discard("cannot close");
    if (::rename(temp.c_str(), file.c_str()) != 0) discard("cannot replace");
}

template <typename Change>
void update(std::string_view app, Change change) {
    if (!valid_app_name(app)) throw std::invalid_argument("invalid application name: \"" + std::string(app) + "\"");
    const fs::path file = user_settings_file(app);
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) fail("cannot create folder", file.parent_path(), error.value());
    // The lock is taken before the reread, so no other saver can write between this read and write
    // and lose one of the two changes.
    const auto lock = lock_for_update(file);
    ini_document doc = read_document_for_update(file);
    // change returns whether the document changed. Erasing a key that is not there writes nothing.
    if (change(doc)) write_atomically(file, doc.text());
}

// Guards machine_folder so that setting it and reading it from different threads do not race.
std::mutex machine_folder_mutex;
fs::path machine_folder = "/etc/travanto";

}  // namespace

fs::path user_settings_file(std::string_view app) {
    return config_home() / vendor_folder / (std::string(app) + ".ini");
}

std::string get_setting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view default_value) {
    // An invalid app name reads as nothing stored.
    if (!valid_app_name(app)) return std::string(default_value);
    return read_document(user_settings_file(app)).get(section, key).value_or(std::string(default_value));
}

void save_setting(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value) {
    // Checking here makes an invalid name throw before update creates any folder or lock file.
    check_storable(section, key, value);
    update(app, [&](ini_document& doc) {
        doc.set(section, key, value);
        return true;
    });
}

void delete_setting(std::string_view app, std::string_view section, std::string_view key) {
    update(app, [&](ini_document& doc) { return doc.erase(section, key); });
}

void delete_section(std::string_view app, std::string_view section) {
    update(app, [&](ini_document& doc) { return doc.erase_section(section); });
}

key_values get_all_settings(std::string_view app, std::string_view section) {
    if (!valid_app_name(app)) return {};
    return read_document(user_settings_file(app)).entries(section);
}

fs::path machine_settings_folder() {
    std::lock_guard lock(machine_folder_mutex);
    return machine_folder;
}

void set_machine_settings_folder(fs::path folder) {
    std::lock_guard lock(machine_folder_mutex);
    machine_folder = std::move(folder);
}

std::string get_machine_setting(std::string_view app, std::string_view section, std::string_view key,
                                std::string_view default_value) {
    if (!valid_app_name(app)) return std::string(default_value);
    // Machine files go through the lenient reader, so a missing or unreadable file gives the
    // default.
    return read_document(machine_settings_folder() / (std::string(app) + ".ini"))
        .get(section, key)
        .value_or(std::string(default_value));
}

}  // namespace trv::settings
