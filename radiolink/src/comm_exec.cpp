#include "radiolink/comm_exec.h"

#include "radiolink/frame_codec.h"
#include "serial/port.h"
#include "serial/port_name.h"
#include "sync/wait.h"

#include <array>
#include <system_error>

namespace trv::radiolink {

comm_exec::comm_exec() = default;

comm_exec::~comm_exec() { close(); }

void comm_exec::open(const std::string& port_name, std::uint32_t baud) {
    if (port_) throw cannot_connect("the port is already open");
    const auto path = serial::resolve_port_name(port_name);
    if (!path) throw cannot_connect("unknown port " + port_name);
    try {
        port_ = std::make_unique<serial::port>(*path, baud);
    } catch (const serial::open_error& e) {
        throw cannot_connect(e.what());
    }
}

std::uint32_t comm_exec::baud_rate() const {
    if (!port_) throw must_connect();
    return port_->baud_rate();
}

void comm_exec::start() {
    if (!port_) throw must_connect();
    if (reader_.joinable() || writer_.joinable()) return;
    stop_.reset();
    try {
        reader_ = std::thread([this] { read_loop(); });
        writer_ = std::thread([this] { write_loop(); });
    } catch (const std::system_error&) {
        stop();
        throw cannot_start();
    }
}

void comm_exec::stop() {
    stop_.set();
    if (reader_.joinable()) reader_.join();
    if (writer_.joinable()) writer_.join();
}

void comm_exec::close() {
    if (!port_) return;
    stop();
    port_.reset();
    // The next open may be another port and radio: no frame of this
    // connection may reach it, in either direction.
    while (receive_.try_get()) {
    }
    while (send_.try_get()) {
    }
}

void comm_exec::read_loop() {
    frame_reader reader;
    std::array<std::uint8_t, 512> chunk;
    for (;;) {
        std::size_t got = 0;
        // Stop wins over waiting bytes here.
        const auto result = port_->read_some(chunk, got, stop_);
        if (result == serial::io_result::stopped) return;
        if (result == serial::io_result::failed) {
            // An unplugged adapter fails every read at once: pause, but on stop.
            reader.read_failed();
            ++failed_reads_;
            if (stop_.wait(failed_read_pause)) return;
            continue;
        }
        for (std::size_t i = 0; i < got; ++i) {
            auto frame = reader.feed(chunk[i]);
            // A full queue drops the frame: the data link wants fresh frames.
            if (frame && receive_.has_room()) receive_.put(std::make_unique<dl_packet>(std::move(*frame)), stop_);
        }
    }
}

void comm_exec::write_loop() {
    std::vector<std::uint8_t> wire;
    for (;;) {
        // Queued frames first, so what the data link sent goes out before stop.
        if (sync::wait_any({&send_.not_empty(), &stop_}) != 0u) return;
        auto packet = send_.try_get();
        if (!packet) continue;
        wire.clear();
        append_frame(*packet, wire);
        // A failed write cuts the frame; the radio drops it by its CRC.
        if (port_->write_all(wire, stop_) == serial::io_result::stopped) return;
    }
}

}  // namespace trv::radiolink
