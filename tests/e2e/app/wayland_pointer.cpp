// A pointer for a headless wlroots compositor, which has no input device of its own: creates a
// virtual pointer (wlr-virtual-pointer) on the first seat and plays a script given as arguments:
//   at X Y      moves the pointer to (X, Y) of the output area given by --extent W H
//   move DX DY  moves it by (DX, DY)
//   press       presses the left button;   release   releases it
//   wait MS     lets the clients react for MS milliseconds
// Exits 0 when the compositor took every request, 2 on a bad script, 1 when something is
// missing (no compositor, no seat, no virtual pointers).
#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The two interfaces of the protocol this tool uses, with the requests up to the last it sends
// (motion 0, motion_absolute 1, button 2, axis 3, frame 4; create_virtual_pointer 0).
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
extern const wl_interface kVirtualPointer;
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualPointer};
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes}, {"motion_absolute", "uuuuu", kNoTypes},
    {"button", "uuu", kNoTypes}, {"axis", "uuf", kNoTypes},
    {"frame", "", kNoTypes},
};
const wl_interface kVirtualPointer = {"zwlr_virtual_pointer_v1", 1, 5,
                                      kPointerRequests,          0, nullptr};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
};
const wl_interface kManager = {
    "zwlr_virtual_pointer_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

enum Request : uint32_t { Motion = 0, MotionAbsolute = 1, Button = 2, Frame = 4 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* g = static_cast<Globals*>(data);
    if (!g->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, kManager.name) == 0) {
        g->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManager, 1));
    }
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {global, globalRemove};

uint32_t now()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    uint32_t extentW = 0;
    uint32_t extentH = 0;
    if (args.size() >= 3 && args[0] == "--extent") {
        extentW = uint32_t(std::atoi(args[1].c_str()));
        extentH = uint32_t(std::atoi(args[2].c_str()));
        args.erase(args.begin(), args.begin() + 3);
    }

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_pointer: no compositor\n");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.manager) {
        std::fprintf(stderr, "wayland_pointer: the compositor offers no %s\n",
                     g.seat ? "virtual pointers" : "seat");
        return 1;
    }
    auto* pointer = wl_proxy_marshal_flags(g.manager, 0, &kVirtualPointer, 1, 0, g.seat, nullptr);
    // The clients learn that the seat has a pointer now and take theirs before it moves.
    wl_display_roundtrip(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    auto send = [&](uint32_t request, auto... values) {
        wl_proxy_marshal_flags(pointer, request, nullptr, 1, 0, values...);
        wl_proxy_marshal_flags(pointer, Frame, nullptr, 1, 0);
        wl_display_roundtrip(display);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if ((word == "at" || word == "move") && i + 2 < args.size()) {
            const int a = std::atoi(args[i + 1].c_str());
            const int b = std::atoi(args[i + 2].c_str());
            i += 2;
            if (word == "at") {
                if (extentW == 0 || extentH == 0 || a < 0 || b < 0) {
                    std::fprintf(stderr, "wayland_pointer: \"at\" needs --extent and a place\n");
                    return 2;
                }
                send(MotionAbsolute, now(), uint32_t(a), uint32_t(b), extentW, extentH);
            } else {
                send(Motion, now(), wl_fixed_from_int(a), wl_fixed_from_int(b));
            }
        } else if (word == "press" || word == "release") {
            send(Button, now(), uint32_t(BTN_LEFT),
                 uint32_t(word == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                          : WL_POINTER_BUTTON_STATE_RELEASED));
        } else if (word == "wait" && i + 1 < args.size()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(args[++i].c_str())));
        } else {
            std::fprintf(stderr, "wayland_pointer: cannot read \"%s\"\n", word.c_str());
            return 2;
        }
    }
    const int failed = wl_display_get_error(display);
    wl_display_disconnect(display);
    return failed == 0 ? 0 : 1;
}
