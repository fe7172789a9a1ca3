#pragma once

// What r8ctl tells a script through its exit status.
namespace r8::cli {

enum ExitCode {
    Ok = 0,
    Failed = 1,       // the mouse did not take or answer a command
    BadArguments = 2, // nothing was sent
    NoDevice = 3,
    NoPermission = 4,
    Busy = 5,         // another r8ctl is talking to the mouse, or the system holds it
    NoAnswer = 6,     // the mouse is there but does not answer the handshake
    OutputFailed = 7, // stdout could not be written (a full disk, a closed pipe)
    // The mouse answered a read-back with another value than was sent, or (diff) holds
    // another value than the current profile.
    Different = 8,
    // The desktop does not let programs see the active window (GNOME on Wayland, no session).
    Unfollowable = 9,
};

} // namespace r8::cli
