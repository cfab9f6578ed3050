/*
 * Tests the serial port class against the slave side of a pseudo-terminal, which is a real
 * terminal device. The checks cover the termios state after opening, exclusive opening, refusal of
 * non-terminals and unknown rates, unchanged bytes both ways, and how read_some ends on a stop
 * event or a hang-up. The second half covers port names: the fixed COMn rule, upper-cased storage
 * of typed names, and mappings kept in the serial settings file or for the process alone. Each
 * test that touches settings first creates a temp_home, so mapped names land in a throwaway config
 * folder.
 */
#include "serial/port.h"
#include "serial/port_name.h"
#include "serial/pseudo_terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "settings/settings.h"
#include "testsupport/c_locale.h"
#include "testsupport/temp_home.h"

using namespace std::chrono_literals;
using trv::serial::io_result;
using trv::serial::port;
using trv::sync::event;
using trv::sync::reset_mode;

namespace {

}  // namespace

// Raw 8N1 means no line editing, echo or signal keys, no XON/XOFF or CR translation, and no output
// processing. It also means 8 data bits, no parity and one stop bit.
TEST(SerialPort, AppliesRaw8N1WithoutSoftwareFlowControl) {
    trv::serial::pseudo_terminal p;
    port s(p.slave_path(), 9600);
    termios tio{};
    ASSERT_EQ(::tcgetattr(s.native_handle(), &tio), 0);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP));
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB));
    EXPECT_EQ(s.baud_rate(), 9600u);
}

// While the first port is open, a second open of the same path must throw open_error. After the
// inner scope closes it, an open at another rate must succeed.
TEST(SerialPort, ASecondOpenOfTheSamePortFails) {
    trv::serial::pseudo_terminal p;
    {
        port first(p.slave_path(), 9600);
        EXPECT_THROW(port(p.slave_path(), 9600), trv::serial::open_error);
    }
    EXPECT_NO_THROW(port(p.slave_path(), 19200));  // free again once closed
}

// /dev/null is a character device but not a terminal, the plain file is no device, and the third
// path does not exist. Each of the three must be refused.
TEST(SerialPort, OnlyTerminalCharacterDevicesOpen) {
    trv::test::temp_home home;
    const auto file = home.root() / "plain";
    std::ofstream(file) << "x";
    for (const std::string& path : {std::string("/dev/null"), file.string(), (home.root() / "missing").string()})
        EXPECT_THROW(port(path, 9600), trv::serial::open_error) << path;
}

// 12345 is not one of the standard rates, so opening must throw.
TEST(SerialPort, AnUnknownBaudRateIsRefused) {
    trv::serial::pseudo_terminal p;
    EXPECT_THROW(port(p.slave_path(), 12345), trv::serial::open_error);
}

// All 256 byte values go each way. Any translation left on, such as CR to NL or stripping the
// eighth bit, would change the data. The reads loop because read_some can return fewer bytes than
// were sent.
TEST(SerialPort, BytesPassBothWaysUnchanged) {
    trv::serial::pseudo_terminal p;
    port s(p.slave_path(), 9600);
    event stop(reset_mode::manual);
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(s.write_all(all, stop), io_result::ok);
    std::vector<std::uint8_t> got;
    while (got.size() < all.size()) {
        std::uint8_t buf[512];
        std::size_t n = 0;
        ASSERT_EQ(p.read_some(buf, n, stop), io_result::ok);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(got, all);

    ASSERT_EQ(p.write_all(all, stop), io_result::ok);
    got.clear();
    while (got.size() < all.size()) {
        std::uint8_t buf[512];
        std::size_t n = 0;
        ASSERT_EQ(s.read_some(buf, n, stop), io_result::ok);
        got.insert(got.end(), buf, buf + n);
    }
    EXPECT_EQ(got, all);
}

// With no data arriving, the reader waits. Setting the manual-reset event from this thread must
// end that wait with stopped.
TEST(SerialPort, StopEndsAPendingRead) {
    trv::serial::pseudo_terminal p;
    port s(p.slave_path(), 9600);
    event stop(reset_mode::manual);
    std::thread reader([&] {
        std::uint8_t b;
        std::size_t n;
        EXPECT_EQ(s.read_some({&b, 1}, n, stop), io_result::stopped);
    });
    std::this_thread::sleep_for(10ms);
    stop.set();
    reader.join();
}

// Closing the master after the port opened must make a read on the slave report failed rather than
// wait for data.
TEST(SerialPort, AReadFailsOnceTheOtherEndIsGone) {
    trv::serial::pseudo_terminal p;
    port s(p.slave_path(), 9600);
    p.hang_up();
    event stop(reset_mode::manual);
    std::uint8_t b;
    std::size_t n;
    EXPECT_EQ(s.read_some({&b, 1}, n, stop), io_result::failed);
}

// A device of nullopt marks a name that must not resolve.
struct name_case {
    const char* name;
    std::optional<std::string> device;
};

class PortNames : public ::testing::TestWithParam<name_case> {};

TEST_P(PortNames, Resolve) {
    trv::test::temp_home home;
    EXPECT_EQ(trv::serial::resolve_port_name(GetParam().name), GetParam().device);
}

// COMn maps to /dev/ttyS(n-1) in any case, so COM12 gives ttyS11. COM0, a leading zero, missing
// digits, other prefixes and the empty name give nothing. Absolute paths pass through with their
// case.
INSTANTIATE_TEST_SUITE_P(Serial, PortNames, ::testing::Values(
    name_case{"/dev/pts/7", "/dev/pts/7"},
    name_case{"/tmp/MixedCase", "/tmp/MixedCase"},
    name_case{"COM1", "/dev/ttyS0"},
    name_case{"com2", "/dev/ttyS1"},
    name_case{"COM12", "/dev/ttyS11"},
    name_case{"COM0", std::nullopt},
    name_case{"COM01", std::nullopt},
    name_case{"COM", std::nullopt},
    name_case{"COMX", std::nullopt},
    name_case{"LPT1", std::nullopt},
    name_case{"", std::nullopt}));

// Only names starting with '/' keep their case. "dev/tty" has a slash but no leading one, so it is
// upper-cased like any other name.
TEST(PortNames, DevicePathsAreKeptAsTypedOtherNamesUpperCased) {
    for (const auto& [typed, stored] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"com1", "COM1"}, {"Radio-2", "RADIO-2"}, {"", ""},
             {"dev/tty", "DEV/TTY"}}) {
        EXPECT_EQ(trv::serial::stored_port_name(typed), stored) << typed;
    }
}

// A mapping overrides the COMn rule and matches in any case, while unmapped COMn names still
// follow the rule. A relative device path is refused with invalid_argument.
TEST(PortMap, MappedNamesResolveToTheirDevice) {
    trv::test::temp_home home;
    trv::serial::map_port("com1", "/dev/pts/9");
    trv::serial::map_port("RADIO", "/dev/ttyUSB0");
    EXPECT_EQ(trv::serial::resolve_port_name("COM1"), "/dev/pts/9");
    EXPECT_EQ(trv::serial::resolve_port_name("radio"), "/dev/ttyUSB0");
    EXPECT_EQ(trv::serial::resolve_port_name("COM2"), "/dev/ttyS1");
    EXPECT_THROW(trv::serial::map_port("COM3", "pts/9"), std::invalid_argument);
}

// The console runs under the user's C locale (Qt sets it), where a Turkish
// toupper gives "radio" a dotted capital I and misses the entry.
TEST(PortMap, NamesMatchTheirEntryUnderATurkishLocale) {
    trv::test::temp_home home;
    trv::serial::map_port("Radio", "/dev/ttyUSB0");
    // Each listed locale that can be activated is tried. The stored key must be plain ASCII RADIO.
    // The test is skipped only when none of the locales could be activated.
    int tried = 0;
    for (const char* name : trv::test::turkish_locales()) {
        trv::test::c_locale locale(name);
        if (!locale.active()) continue;
        ++tried;
        EXPECT_EQ(trv::serial::resolve_port_name("radio"), "/dev/ttyUSB0") << name;
        EXPECT_EQ(trv::settings::get_setting("serial", "ports", "RADIO"), "/dev/ttyUSB0") << name;
    }
    if (tried == 0) GTEST_SKIP() << "no Turkish locale installed (scripts/deps makes them)";
}

// The process-only entry wins when resolving, but the settings file still holds the device saved
// earlier.
TEST(PortMap, AnEntryForThisProcessComesBeforeTheSettingsAndIsNotStored) {
    trv::test::temp_home home;
    trv::serial::map_port("COM5", "/dev/pts/1");
    trv::serial::map_port_for_process("com5", "/dev/pts/2");
    EXPECT_EQ(trv::serial::resolve_port_name("COM5"), "/dev/pts/2");
    EXPECT_EQ(trv::settings::get_setting("serial", "ports", "COM5"), "/dev/pts/1");
    EXPECT_THROW(trv::serial::map_port_for_process("COM6", "pts/3"), std::invalid_argument);
}

// The file is written directly because map_port refuses "ttyS0". The relative device makes COM1
// unresolvable instead of letting it fall back to /dev/ttyS0.
TEST(PortMap, ARelativeMappedDeviceIsRefused) {
    trv::test::temp_home home;
    std::filesystem::create_directories(trv::settings::user_settings_file("serial").parent_path());
    std::ofstream(trv::settings::user_settings_file("serial")) << "[ports]\nCOM1=ttyS0\n";
    EXPECT_EQ(trv::serial::resolve_port_name("COM1"), std::nullopt);
}

// A name mapped to the pseudo-terminal's slave must resolve, when typed in lower case, to a path
// that port opens.
TEST(PortMap, AMappedPortOpens) {
    trv::test::temp_home home;
    trv::serial::pseudo_terminal p;
    trv::serial::map_port("COM7", p.slave_path());
    const auto path = trv::serial::resolve_port_name("com7");
    ASSERT_TRUE(path);
    EXPECT_NO_THROW(port(*path, 9600));
}
