#pragma once

#include "memory.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The simulated R8: a firmware model of the mouse and of its companion keyboard that sits under
// the hidapi functions. Tests link the static library r8sim in place of hidapi and drive the
// devices through this API; the same code, preloaded into the program (libr8sim_preload.so), is
// configured from the environment instead.
//
// The devices behave as Linux hidraw delivers them: every open file of a node has its own queue
// of at most 64 input reports; a report is copied to every file open at that moment and lost
// when none is; a full queue drops the newest report; the first open of a node sleeps 50 ms
// under a lock all nodes share (stalling their writes and feature reports) and its input is
// ignored meanwhile; closing a file discards its queue; a node's path (/dev/hidraw-sim/hidrawN,
// the lowest free N) is reused after an unplug. An answer, data report or ready report that had
// to be dropped is recorded as a violation; dropped motion reports are normal.
//
// Every function is thread-safe. Until a test calls reset() or configureFromEnvironment(), the
// first use of the library (any hidapi call or any function here) reads the environment:
//   R8SIM_DEVICES      mouse | keyboard | mouse2 | other, comma-separated, or none (unset: mouse);
//                      mouse2 is a second R8 with a serial number of its own, other a foreign
//                      HID device of another maker; or @FILE: a file
//                      holding one of those, read again at every hid_enumerate and hid_open_path
//                      (a missing file: none; a malformed one: no change); the preloaded
//                      library then also sends the program's uevent socket an add or remove
//                      uevent of a hidraw node for each device the file plugs or unplugs
//   R8SIM_SCODE        both devices' secrecy code, six characters (default 482913)
//   R8SIM_FAULT        cmd_only | notify_only | get_feature_fails | write_fails:N |
//                      no_data_phase | slow_answer:MS | garbage_answer | open_denied |
//                      open_busy | stale_input | stale_answer | motion | burst | path_reuse |
//                      reordered_enum | keeps_old (see FaultType), for every device; or
//                      @FILE: a file holding one of those (or none), read again at
//                      every hid_enumerate and hid_open_path; each change of its content plays
//                      the fault anew (a missing file: none; a malformed one: no change)
//   R8SIM_LOG          file receiving one JSON line per report, bytes as on the wire:
//                      {"t_ms":1.234,"dev":"mouse","iface":"cmd","kind":"feature_out","hex":"00.."}
//                      kept per process: each logs the reports it sent and received, t_ms from
//                      its own start; processes given the same file append to it line by line
//   R8SIM_STATE        file replaced (atomically) after every command, data phase and violation:
//                      {"mouse":{"attached":true,<MouseMemory fields>},"keyboard":{...},
//                       "violations":["mouse: bad checksum: ..."]}; byte blocks as lower-case
//                      hex strings, lists of blocks as arrays of them, ledInstruct and colors as
//                      {"<decimal index>":"<hex rgb>"}
//   R8SIM_SENSOR_TYPE  type byte of 83H (0..255)
//   R8SIM_LOGO_LED     works | broken
//   R8SIM_DPI_STAGES   number of DPI stages the mouse offers (1..8)
//   R8SIM_FW_VERSION   keyboard firmware version bytes in hexadecimal, as "1.0A"
//   R8SIM_SHARED       file through which all processes given the same one share one set of
//                      devices: their memory, which are attached, the command awaiting its data
//                      phase, the answer pending, secrecy codes and faults. Every file opened
//                      in any process has its own queue and gets a copy of each input report,
//                      as with hidraw; exchanges of two processes that overlap reach the
//                      devices overlapped. The first process creates the file and configures
//                      the devices from its variables; later ones take them as they are (their
//                      R8SIM_DEVICES, _SCODE, _FAULT and device properties are ignored; an
//                      @FILE the first one named is followed by all). A process that ends, even
//                      killed while holding the lock, leaves the others working; its files are
//                      closed for it. Delete the file to start afresh. A copy of a data or ready
//                      report dropped by a full queue is a violation only in a file of the
//                      process whose command it answers. Each process rewrites its R8SIM_STATE
//                      after its own changes, showing the shared devices and the newest 200
//                      violations of all processes. Unset: devices of the
//                      process's own. A test linked with r8sim shares them by setting it and
//                      calling configureFromEnvironment(); reset() leaves the shared devices.
// A malformed value is ignored with a message on stderr.

namespace r8sim {

// Mouse2 is a second R8 (for hosts with two mice); Other a foreign device that runs no R8
// firmware: it takes the nodes an unplugged R8 freed when the path_reuse fault plays.
enum class Device { Mouse, Keyboard, Mouse2, Other };
enum class Iface { Cmd, Notify };
enum class Kind { FeatureOut, FeatureIn, Output, Input };

// One report as it crossed the wire, bytes exactly as sent or received by the program.
struct WireEntry {
    double tMs; // milliseconds since the last reset
    Device dev;
    Iface iface;
    Kind kind;
    std::vector<uint8_t> bytes;
};

// One command as the device decoded it.
struct Command {
    Device dev;
    std::array<uint8_t, 8> block; // unscrambled block: code, p0..p5, checksum
    std::vector<uint8_t> dataOut; // the data phase it received (set commands with data)
};

enum class FaultType {
    None,
    CmdOnly,         // only the command interface is present
    NotifyOnly,      // only the notification interface is present
    GetFeatureFails, // hid_get_feature_report fails with -1
    WriteFails,      // the n-th report write from now on (feature or output) fails with -1
    NoDataPhase,     // read commands send no input reports
    SlowAnswer,      // feature gets and command-interface reads wait ms first
    GarbageAnswer,   // the feature answer holds random bytes
    OpenDenied,      // listed, but opening fails with EACCES, as a hidraw node without access
    OpenBusy,        // listed, but opening fails with EBUSY, as a node the system holds
    StaleInput,      // after each command a stale data report is queued on the command interface
    StaleAnswer,     // the first feature read after a command returns the previous answer
    Motion,          // motion reports stream at the report rate on every interface
    Burst,           // after each command a burst of reports fills the command interface's queues
    PathReuse,       // an unplugged R8's nodes are taken at once by a foreign device
    ReorderedEnum,   // enumeration lists the interfaces backwards, with extra collections
    KeepsOld         // set commands are answered as usual, but the memory keeps its old values
};
struct Fault {
    FaultType type = FaultType::None;
    int n = 0;
    int ms = 0;
};

// Detaches both devices, clears logs, faults and extra listings, restores the default secrecy
// codes and memory. The environment is not read (and not read later either). In shared mode the
// process leaves the shared devices (closing its files there) and resets devices of its own.
void reset();
// reset(), then configure from R8SIM_DEVICES, R8SIM_SCODE, R8SIM_FAULT, R8SIM_LOG, R8SIM_STATE
// and the device property variables, as the preloaded library does at start.
void configureFromEnvironment();

void attach(Device d); // plug in: a new generation of paths
void detach(Device d); // unplug: calls on open handles fail, blocked reads wake with -1
bool attached(Device d);
void setSecrecyCode(Device d, const std::string& code); // up to 6 characters
void setFault(Device d, Fault f);                       // one active fault per device
void addListing(unsigned short vid, unsigned short pid, unsigned short usagePage,
                unsigned short usage, const std::string& path); // extra enumeration entry
std::string path(Device d, Iface i); // the path of an interface (the last one when unplugged)
void pushNotify(Device d, std::vector<uint8_t> report);

std::vector<WireEntry> wire();
void clearWire();
std::vector<Command> commands();
void clearCommands();
std::vector<std::string> violations();
void clearViolations();
int openHandles(); // handles not yet closed (leak checks)

MouseMemory mouse(Device d = Device::Mouse); // Mouse or Mouse2
void setMouse(const MouseMemory& m, Device d = Device::Mouse);
KeyboardMemory keyboard();
void setKeyboard(const KeyboardMemory& k);

// Device properties the program reads but never writes.
void setSensorType(uint8_t type);     // type byte of 83H
void setLogoLedWorks(bool works);     // 87H type 0 option1: 0 when it works, 1 when not
void setDpiStageCount(uint8_t count); // a2 of 91H
void setFirmwareVersion(uint8_t major, uint8_t minor); // keyboard 80H a2, a3

// Names used in the wire log and the state file ("mouse", "cmd", "feature_out", ...).
const char* name(Device d);
const char* name(Iface i);
const char* name(Kind k);

} // namespace r8sim
